#!/usr/bin/env python3
"""Reads the workbooks of the workbook writers back with real readers.

The export test program writes sample workbooks (test VMSExcelReaderSample.WritesWorkbooksForTheReaderCheck),
each with a description of its sheets. For each workbook this script
- tests the archive with `unzip -t` and every XML part in it with `xmllint`;
- loads it with openpyxl and compares the sheet names and order, the stored dimension, and every cell's value
  and type (texts as texts, cable numbers as numbers);
- converts each sheet to CSV with LibreOffice headless and compares the cells again.

The two readers differ in one point of the format: characters XML cannot carry are stored as "_xHHHH_" (and a
literal "_xHHHH_" with its underscore as "_x005F_"). LibreOffice decodes them as spreadsheet programs do;
openpyxl 3.0 shows the stored text and only drops "x005F_", so its cells are compared with that view of the
expected text. LibreOffice keeps a line break inside a cell as LF alone.

Usage: VMSExcelReaderCheck.py <path of tenoro_export_tests>
"""

import csv
import glob
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import zipfile


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def write_samples(test_program, folder):
    environment = dict(os.environ, TENORO_XLSX_SAMPLE_FOLDER=folder)
    run = subprocess.run([test_program, "--gtest_filter=VMSExcelReaderSample.*"], env=environment,
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=120)
    workbooks = sorted(glob.glob(os.path.join(folder, "*.xlsx")))
    if run.returncode != 0 or len(workbooks) != 2:
        print(run.stdout)
        fail("the test program did not write the sample workbooks")
    return workbooks


def check_archive(workbook, folder):
    run = subprocess.run(["unzip", "-t", "-q", workbook], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if run.returncode != 0:
        fail("unzip -t %s: %s" % (os.path.basename(workbook), run.stdout))
    parts = os.path.join(folder, "parts-" + os.path.basename(workbook))
    with zipfile.ZipFile(workbook) as archive:
        names = archive.namelist()
        for name in names:
            if name.startswith("/") or ".." in name.split("/"):
                fail("%s holds the entry %s" % (workbook, name))
        archive.extractall(parts)
    for required in ("[Content_Types].xml", "_rels/.rels", "xl/workbook.xml", "xl/sharedStrings.xml",
                     "xl/styles.xml", "xl/media/image1.png"):
        if required not in names:
            fail("%s lacks the part %s" % (os.path.basename(workbook), required))
    xml_parts = [os.path.join(parts, name) for name in names if name.endswith((".xml", ".rels", ".vml"))]
    run = subprocess.run(["xmllint", "--noout", "--nonet"] + xml_parts, stdout=subprocess.PIPE,
                         stderr=subprocess.STDOUT, text=True)
    if run.returncode != 0:
        fail("xmllint found faults in %s:\n%s" % (os.path.basename(workbook), run.stdout))


def stored_text(text):
    """A text as the format stores it: control characters and CR as _xHHHH_, a literal _xHHHH_ escaped."""
    stored = re.sub(r"_(?=x[0-9A-Fa-f]{4}_)", "_x005F_", text)
    return "".join("_x%04X_" % ord(c) if (ord(c) < 0x20 and c not in "\t\n") or c in "\ufffe\uffff" else c
                   for c in stored)


def openpyxl_view(value):
    return stored_text(value).replace("x005F_", "") if isinstance(value, str) else value


def expected_grid(sheet):
    width = max(len(row) for row in sheet["rows"])
    return [row + [None] * (width - len(row)) for row in sheet["rows"]], width


def check_openpyxl(workbook, description):
    import openpyxl

    book = openpyxl.load_workbook(workbook)
    stored = openpyxl.load_workbook(workbook, read_only=True)
    names = [sheet["name"] for sheet in description]
    if book.sheetnames != names:
        fail("%s: sheets %s, expected %s" % (os.path.basename(workbook), book.sheetnames, names))
    for sheet in description:
        grid, width = expected_grid(sheet)
        if stored[sheet["name"]].calculate_dimension() != sheet["dimension"]:
            fail("%s / %s: stored dimension %s, expected %s" % (os.path.basename(workbook), sheet["name"],
                                                                stored[sheet["name"]].calculate_dimension(),
                                                                sheet["dimension"]))
        worksheet = book[sheet["name"]]
        if worksheet.max_row != len(grid) or worksheet.max_column != width:
            fail("%s / %s: %d rows x %d columns, expected %d x %d" % (
                os.path.basename(workbook), sheet["name"], worksheet.max_row, worksheet.max_column, len(grid), width))
        for row_number, expected_row in enumerate(grid, 1):
            for column_number, expected in enumerate(expected_row, 1):
                value = worksheet.cell(row=row_number, column=column_number).value
                expected = openpyxl_view(expected)
                if value != expected or type(value) is not type(expected):
                    fail("%s / %s: cell %s is %r, expected %r" % (
                        os.path.basename(workbook), sheet["name"],
                        worksheet.cell(row=row_number, column=column_number).coordinate, value, expected))
    stored.close()


def check_libreoffice(workbook, description, folder):
    office = shutil.which("soffice") or shutil.which("libreoffice")
    if office is None:
        fail("LibreOffice (soffice) is not installed; scripts/install-deps installs it")
    output = os.path.join(folder, "csv-" + os.path.basename(workbook))
    profile = os.path.join(folder, "office-profile")
    # Field separator ",", quote '"', UTF-8, from row 1, every sheet into a file of its own (the last token).
    csv_filter = "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1"
    run = subprocess.run([office, "-env:UserInstallation=file://" + profile, "--headless", "--norestore",
                          "--convert-to", csv_filter, "--outdir", output, workbook],
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=240,
                         env=dict(os.environ, HOME=folder))
    base = os.path.splitext(os.path.basename(workbook))[0]
    for sheet in description:
        grid, width = expected_grid(sheet)
        path = os.path.join(output, "%s-%s.csv" % (base, sheet["name"]))
        if run.returncode != 0 or not os.path.isfile(path):
            fail("LibreOffice did not convert %s / %s: %s" % (os.path.basename(workbook), sheet["name"], run.stdout))
        with open(path, encoding="utf-8", newline="") as converted:
            rows = list(csv.reader(converted))
        if len(rows) != len(grid):
            fail("%s / %s: LibreOffice found %d rows, expected %d" % (os.path.basename(workbook), sheet["name"],
                                                                     len(rows), len(grid)))
        for row_number, (found, expected_row) in enumerate(zip(rows, grid), 1):
            expected = ["" if value is None else str(value).replace("\r\n", "\n") for value in expected_row]
            found = found + [""] * (width - len(found))
            if found != expected:
                fail("%s / %s: LibreOffice row %d is %r, expected %r" % (
                    os.path.basename(workbook), sheet["name"], row_number, found, expected))


def main():
    if len(sys.argv) != 2:
        fail(__doc__)
    with tempfile.TemporaryDirectory(prefix="tenoro-xlsx-check-") as folder:
        for workbook in write_samples(sys.argv[1], folder):
            with open(workbook + ".json", encoding="utf-8") as text:
                description = json.load(text)
            check_archive(workbook, folder)
            check_openpyxl(workbook, description)
            check_libreoffice(workbook, description, folder)
            print("ok: " + os.path.basename(workbook))


if __name__ == "__main__":
    main()
