"""The console's own device lines and those of its partner (OEM) editions.

One table of models feeds three documents: the current-line (Tenoro) device library, the legacy
(Castorin) device library, which holds a legacy definition of every processor, panel and I/O box of the
Castorin family under IDs 200000-200198, and the device model library, whose families (BOOT_ID) tie the
models to their hardware.

Lines: Castorin processors (CASTORIN), Kiv processors (KIV), Yarl Dante I/O boxes (YARL), Tonemark
mixing processors (made for the partner Estaviq), Tenoro card-based processors (TENORO), KT/KW processors
(VORLAN_KT, in the 3rd-party document), the paging and media processors, wall panels, touch panels, PC
panels, site managers and control panels. The partner editions Aldenvox, Brevisound, Corsanet, Dunmaro
and Estaviq sell models of these lines under their own names: a partner model runs on the hardware of
the model it is based on and shares its PHYSICAL_MODEL, BOOT_ID and board.
"""

from tables.hardware import board

class Model:
    """One device model. kind: dsp, mini, touch, pc, sm, control, dante (a Dante device with a panel),
    generic, third (the 3rd-party placeholder), detail (the Dante connection detail)."""

    def __init__(self, ident, name, desc, kind, line, family, board_spec=None, processor=None, template=None,
                 hw_panel=None, manufacturer="Vorlan", physical=None, region="All", image=None, legacy=True,
                 tenoro=True, **extra):
        self.ident, self.name, self.desc, self.kind, self.line = ident, name, desc, kind, line
        self.family = family
        self.board = board_spec
        self.processor = processor
        self.template = template
        self.hw_panel = hw_panel
        self.manufacturer = manufacturer
        self.physical = physical or name
        self.region = region
        self.image = image
        self.legacy = legacy            # has a definition in the legacy (Castorin) library
        self.tenoro = tenoro            # has a definition in the current-line library
        self.extra = extra

    @property
    def oem(self):
        return self.manufacturer


def code(size):
    return "%02d%02d" % size


CASTORIN_SIZES = [(2, 4), (4, 4), (4, 8), (8, 4), (8, 8), (8, 12), (12, 8), (12, 12), (16, 8), (16, 16)]
KIV_SIZES = [(4, 4), (8, 8), (12, 8), (12, 12), (16, 8), (8, 16), (16, 16)]
AEC_SIZES = [(4, 4), (8, 4), (8, 8), (12, 8), (16, 16)]
TONEMARK_SIZES = [(6, 2), (8, 4), (12, 4), (12, 8), (16, 4), (16, 8), (16, 16)]
YARL_DSP_SIZES = [(0, 4), (4, 0), (2, 2), (4, 4), (0, 8), (8, 0), (8, 8)]
WALL_PANELS = [("K1", "1 Knob"), ("S4", "4 Switches"), ("S4K1", "4 Switches 1 Knob"), ("S8", "8 Switches"),
               ("K4", "4 Knobs")]


def castorin_logic(size):
    return (4, 4) if size[0] < 8 else (8, 8)


def castorin_board(size, network):
    if network:
        return board(2, a=size, l=castorin_logic(size), n=(16, 16), r=1)
    return board(1, a=size, l=castorin_logic(size), r=1)


def kiv_board(size, network):
    return board(3 if network else 2, a=size, l=(8, 8), n=(16, 16) if network else None, c=(4, 0), r=2)


def tonemark_board(size, network):
    return board(2 if network else 1, a=size, n=(16, 16) if network else None, r=1)


def yarl_dsp_board(size):
    return board(1, a=size, n=(8, 8) if max(size) <= 4 else (16, 16))


def hw_panel_castorin(inputs):
    return "Castorin_%02dHW" % inputs


def hw_panel_kiv(inputs):
    return "Kiv_%02dHW" % (inputs if inputs in (4, 8, 12) else 16)


PANEL_BOARD = board(1)
SITE_MANAGER_BOARD = board(2, r=2)


def schematic_template(logic, network):
    if logic:
        return "CastorinNetworkSchematic.xml" if network else "CastorinSchematic.xml"
    return "CastorinNetworkNoLogicSchematic.xml" if network else "CastorinNoLogicSchematic.xml"


def own_models():
    """Every model of the console's own lines and of the partner editions, in current-line ID order."""
    models = []
    add = models.append

    # Castorin processors, four variants per size: standard, extended DSP (P), network (N), network
    # extended (NP).
    ident = 700000
    castorin = {}
    for size in CASTORIN_SIZES:
        c = code(size)
        for suffix, desc_tail, network, proc in (
                ("", "", False, "CASTORIN_DSP_S" if sum(size) <= 12 else "CASTORIN_DSP_M"),
                ("_P", ", Extended DSP", False, "CASTORIN_DSP_M"),
                ("_N", ", Dante", True, "CASTORIN_DSP_N"),
                ("_NP", ", Dante, Extended DSP", True, "CASTORIN_DSP_NP")):
            name = "CASTORIN_C%s%s" % (c, suffix)
            m = Model(ident, name, "Castorin C%s Processor%s" % (c, desc_tail), "dsp", "CASTORIN",
                      "CASTORIN_C%s_MODEL" % c, castorin_board(size, network), proc,
                      schematic_template(True, network), hw_panel_castorin(size[0]),
                      image="device_castorin_c%s_png" % c)
            castorin[(size, suffix)] = m
            add(m)
            ident += 1

    # Yarl I/O boxes: seven with DSP, three plain Dante interfaces.
    for i, size in enumerate(YARL_DSP_SIZES):
        name = "YARL_Y%s" % code(size)
        add(Model(700050 + i, name, "Yarl Y%s Dante I/O Box with DSP" % code(size), "dsp", "YARL", "YARL_MODEL",
                  yarl_dsp_board(size), "YARL_DSP", "%s_Schematic.xml" % name, "Yarl_HW",
                  image="device_yarl_y%s_png" % code(size), FIXED_ARCHITECTURE=True))
    for i, (size, n) in enumerate((((2, 0), (0, 2)), ((0, 2), (2, 0)), ((2, 2), (2, 2)))):
        name = "YARL_Y%sD" % code(size)
        add(Model(700057 + i, name, "Yarl Y%sD Dante Interface" % code(size), "dante", "YARL",
                  "GENERIC_DANTE_MODEL", board(1, a=size, n=n), "NO_PROCESSOR", "GenericDante.xml",
                  image="device_yarl_dante_png"))

    # Castorin site manager and the AEC processors.
    add(Model(700070, "CASTORIN_SM", "Castorin Site Manager", "sm", "CONTROL", "CASTORIN_SM_MODEL",
              SITE_MANAGER_BOARD, image="device_sm_png"))
    for i, size in enumerate(AEC_SIZES):
        name = "CASTORIN_C%s_AEC" % code(size)
        add(Model(700071 + i, name, "Castorin C%s Processor with AEC" % code(size), "dsp", "CASTORIN",
                  "CASTORIN_AEC_MODEL", castorin_board(size, False), "CASTORIN_DSP_M",
                  "%s_Schematic.xml" % name, "Castorin_AECHW", image="device_castorin_aec_png"))

    # Castorin panels.
    add(Model(700100, "CASTORIN_PC_LITE", "Castorin PC Control Panel, Lite", "pc", "CONTROL", "CASTORIN_PC_MODEL",
              PANEL_BOARD, image="device_pc_png"))
    add(Model(700101, "CASTORIN_PC", "Castorin PC Control Panel", "pc", "CONTROL", "CASTORIN_PC_MODEL",
              PANEL_BOARD, image="device_pc_png"))
    add(Model(700102, "CASTORIN_PC_KIOSK_10", "Castorin Kiosk Control Panel 10 inch", "pc", "CONTROL",
              "CASTORIN_KIOSK_MODEL", PANEL_BOARD, image="device_pc_png", legacy=False))
    add(Model(700103, "CASTORIN_PC_KIOSK_15", "Castorin Kiosk Control Panel 15 inch", "pc", "CONTROL",
              "CASTORIN_KIOSK_MODEL", PANEL_BOARD, image="device_pc_png", legacy=False))
    add(Model(700104, "CASTORIN_TP7", "Castorin Touch Panel 7 inch", "touch", "CONTROL", "CASTORIN_TP_MODEL",
              PANEL_BOARD, image="device_tp7_png"))
    for i, (layout, words) in enumerate(WALL_PANELS):
        name = "CASTORIN_WP_%s" % layout
        add(Model(700110 + i, name, "Castorin Wall Panel, %s" % words, "mini", "CONTROL", "WALL_PANEL_%s_MODEL" % layout,
                  PANEL_BOARD, template="%s_Mini.xml" % name, image="device_wp_%s_png" % layout.lower()))

    # Kiv processors and panels.
    for i, size in enumerate(KIV_SIZES):
        for j, (suffix, network) in enumerate((("", False), ("_N", True))):
            name = "KIV_K%s%s" % (code(size), suffix)
            add(Model(700150 + 2 * i + j, name, "Kiv K%s Processor%s" % (code(size), ", Dante" if network else ""),
                      "dsp", "KIV", "KIV_K%s_MODEL" % code(size), kiv_board(size, network), "KIV_DSP",
                      "%s_Schematic.xml" % name, hw_panel_kiv(size[0]),
                      image="device_kiv_k%s_png" % code(size)))
    add(Model(700164, "KIV_SM", "Kiv Site Manager", "sm", "CONTROL", "KIV_SM_MODEL", SITE_MANAGER_BOARD,
              image="device_sm_png"))
    add(Model(700165, "KIV_CP10", "Kiv Control Panel 10 inch", "control", "CONTROL", "KIV_CP_MODEL", PANEL_BOARD,
              image="device_cp10_png"))
    add(Model(700170, "KIV_PC", "Kiv PC Control Panel", "pc", "CONTROL", "KIV_PC_MODEL", PANEL_BOARD,
              image="device_pc_png"))
    add(Model(700171, "KIV_PC_KIOSK", "Kiv Kiosk Control Panel", "pc", "CONTROL", "KIV_PC_MODEL", PANEL_BOARD,
              image="device_pc_png", legacy=False))
    add(Model(700172, "KIV_TP10", "Kiv Touch Panel 10 inch", "touch", "CONTROL", "KIV_TP_MODEL", PANEL_BOARD,
              image="device_tp10_png"))
    for i, (layout, words) in enumerate(WALL_PANELS):
        name = "KIV_WP_%s" % layout
        add(Model(700173 + i, name, "Kiv Wall Panel, %s" % words, "mini", "CONTROL", "WALL_PANEL_%s_MODEL" % layout,
                  PANEL_BOARD, template="%s_Mini.xml" % name, image="device_kiv_wp_png"))

    # Partner editions.
    def partner_panels(partner, pc_ids, touch_id, touch_inch, boot_pc, boot_tp):
        upper = partner.upper()
        add(Model(pc_ids[0], "%s_PC" % upper, "%s PC Control Panel" % partner, "pc", "CONTROL", boot_pc,
                  PANEL_BOARD, manufacturer=partner, image="device_%s_png" % partner.lower()))
        add(Model(pc_ids[1], "%s_PC_KIOSK" % upper, "%s Kiosk Control Panel" % partner, "pc", "CONTROL", boot_pc,
                  PANEL_BOARD, manufacturer=partner, image="device_%s_png" % partner.lower(), legacy=False))
        add(Model(touch_id, "%s_TP%d" % (upper, touch_inch), "%s Touch Panel %d inch" % (partner, touch_inch),
                  "touch", "CONTROL", boot_tp, PANEL_BOARD, manufacturer=partner,
                  image="device_%s_png" % partner.lower()))

    def rebrand(ident, name, desc, base, partner, legacy_only=False):
        return Model(ident, name, desc, base.kind, "PROCESSOR" if base.kind == "dsp" else "CONTROL", base.family,
                     base.board, base.processor, base.template, base.hw_panel, manufacturer=partner,
                     physical=base.physical, image="device_%s_png" % partner.lower(), tenoro=not legacy_only,
                     **base.extra)

    # Aldenvox: Castorin standard and Dante processors of eight sizes, one wall panel of its own.
    partner_panels("Aldenvox", (700200, 700201), 700211, 7, "ALDENVOX_PC_MODEL", "ALDENVOX_TP_MODEL")
    sizes = CASTORIN_SIZES[1:9]
    for i, size in enumerate(sizes):
        add(rebrand(700202 + i, "ALDENVOX_AX%s" % code(size), "Aldenvox AX%s Processor" % code(size),
                    castorin[(size, "")], "Aldenvox"))
    add(Model(700210, "ALDENVOX_WP_S4", "Aldenvox Wall Panel, 4 Switches", "mini", "CONTROL", "WALL_PANEL_S4_MODEL",
              PANEL_BOARD, template="ALDENVOX_WP_S4_Mini.xml", manufacturer="Aldenvox",
              image="device_aldenvox_png"))
    for i, size in enumerate(sizes):
        # The last of them was sold before the current line and exists only in the legacy list.
        ident = 700250 + i if i < 7 else 700270
        add(rebrand(ident, "ALDENVOX_AX%sN" % code(size), "Aldenvox AX%sN Processor, Dante" % code(size),
                    castorin[(size, "_N")], "Aldenvox", legacy_only=(i == 7)))

    # Brevisound: one Kiv processor.
    models_by_name = {m.name: m for m in models}
    add(rebrand(700300, "BREVISOUND_BS1616", "Brevisound BS1616 Processor", models_by_name["KIV_K1616"],
                "Brevisound"))
    partner_panels("Brevisound", (700301, 700302), 700303, 7, "BREVISOUND_PC_MODEL", "BREVISOUND_TP_MODEL")

    # Corsanet: the Kiv Dante processors and two standard ones, Castorin wall panels.
    add(Model(700350, "CORSANET_PC", "Corsanet PC Control Panel", "pc", "CONTROL", "CORSANET_PC_MODEL",
              PANEL_BOARD, manufacturer="Corsanet", image="device_corsanet_png"))
    add(Model(700351, "CORSANET_PC_KIOSK", "Corsanet Kiosk Control Panel", "pc", "CONTROL", "CORSANET_PC_MODEL",
              PANEL_BOARD, manufacturer="Corsanet", image="device_corsanet_png", legacy=False))
    ident = 700352
    for size in KIV_SIZES:
        add(rebrand(ident, "CORSANET_CN%sN" % code(size), "Corsanet CN%sN Processor, Dante" % code(size),
                    models_by_name["KIV_K%s_N" % code(size)], "Corsanet"))
        ident += 1
    for size in ((8, 8), (16, 16)):
        add(rebrand(ident, "CORSANET_CN%s" % code(size), "Corsanet CN%s Processor" % code(size),
                    models_by_name["KIV_K%s" % code(size)], "Corsanet"))
        ident += 1
    add(Model(700361, "CORSANET_TP10", "Corsanet Touch Panel 10 inch", "touch", "CONTROL", "CORSANET_TP_MODEL",
              PANEL_BOARD, manufacturer="Corsanet", image="device_corsanet_png"))
    for i, (layout, words) in enumerate(WALL_PANELS):
        base = next(m for m in models if m.name == "CASTORIN_WP_%s" % layout)
        add(rebrand(700362 + i, "CORSANET_WP_%s" % layout, "Corsanet Wall Panel, %s" % words, base, "Corsanet"))

    # Dunmaro: Castorin extended processors of six sizes, one wall panel.
    add(Model(700400, "DUNMARO_PC", "Dunmaro PC Control Panel", "pc", "CONTROL", "DUNMARO_PC_MODEL", PANEL_BOARD,
              manufacturer="Dunmaro", image="device_dunmaro_png"))
    add(Model(700401, "DUNMARO_PC_KIOSK", "Dunmaro Kiosk Control Panel", "pc", "CONTROL", "DUNMARO_PC_MODEL",
              PANEL_BOARD, manufacturer="Dunmaro", image="device_dunmaro_png", legacy=False))
    for i, size in enumerate(((4, 4), (8, 4), (8, 8), (12, 8), (12, 12), (16, 16))):
        add(rebrand(700402 + i, "DUNMARO_DM%s" % code(size), "Dunmaro DM%s Processor" % code(size),
                    castorin[(size, "_P")], "Dunmaro"))
    add(rebrand(700408, "DUNMARO_WP_S4", "Dunmaro Wall Panel, 4 Switches",
                next(m for m in models if m.name == "CASTORIN_WP_S4"), "Dunmaro"))
    add(Model(700409, "DUNMARO_TP7", "Dunmaro Touch Panel 7 inch", "touch", "CONTROL", "DUNMARO_TP_MODEL",
              PANEL_BOARD, manufacturer="Dunmaro", image="device_dunmaro_png"))

    # Estaviq: the Tonemark mixing processors, made for Estaviq, with a 12-channel front panel.
    add(Model(700450, "ESTAVIQ_PC", "Estaviq PC Control Panel", "pc", "CONTROL", "ESTAVIQ_PC_MODEL", PANEL_BOARD,
              manufacturer="Estaviq", image="device_estaviq_png"))
    add(Model(700451, "ESTAVIQ_PC_KIOSK", "Estaviq Kiosk Control Panel", "pc", "CONTROL", "ESTAVIQ_PC_MODEL",
              PANEL_BOARD, manufacturer="Estaviq", image="device_estaviq_png", legacy=False))
    add(Model(700452, "ESTAVIQ_TP10", "Estaviq Touch Panel 10 inch", "touch", "CONTROL", "ESTAVIQ_TP_MODEL",
              PANEL_BOARD, manufacturer="Estaviq", image="device_estaviq_png"))
    tonemark_ids = list(range(700453, 700480)) + [700481]
    k = 0
    for size in TONEMARK_SIZES:
        for suffix, desc_tail, network in (("", "", False), ("N", ", Dante", True), ("R", ", Rack", False),
                                           ("RN", ", Rack, Dante", True)):
            name = "ESTAVIQ_TM%s%s" % (code(size), suffix)
            add(Model(tonemark_ids[k], name, "Estaviq Tonemark TM%s%s" % (code(size), desc_tail), "dsp",
                      "PROCESSOR", "TONEMARK_TM%s_MODEL" % code(size), tonemark_board(size, network),
                      "TONEMARK_DSP", schematic_template(False, network), "Castorin_TMHW",
                      manufacturer="Estaviq",
                      image="device_tonemark_tm%s_png" % code(size),
                      cpu_channels=12, FIXED_ARCHITECTURE=True, HIDE_MIPS=True,
                      DEVICE_NEED_INITIALIZATION=True))
            k += 1
    add(Model(700480, "ESTAVIQ_TM_RC", "Estaviq Tonemark Remote Control Panel", "mini", "CONTROL",
              "TONEMARK_REMOTE_MODEL", PANEL_BOARD, template="ESTAVIQ_TM_RC_Mini.xml", manufacturer="Estaviq",
              image="device_tonemark_rc_png"))

    # Paging and media processors.
    add(Model(700500, "VORLAN_PA0404", "Vorlan PA0404 Paging Processor", "dsp", "SPECIAL_PURPOSE",
              "VORLAN_PA0404", board(2, a=(4, 4), l=(8, 8), n=(16, 16), c=(2, 0), r=1), "CASTORIN_DSP_N",
              schematic_template(True, True), "Castorin_HW", image="device_pa0404_png"))
    add(Model(700550, "VORLAN_MC0802", "Vorlan MC0802 Media Processor", "dsp", "MEDIA_CENTER", "VORLAN_MC0802",
              board(1, a=(8, 2), l=(4, 4), r=2), "CASTORIN_DSP_M", schematic_template(True, False), "Castorin_HW",
              image="device_mc0802_png"))

    # Tenoro line and the special current-line models.
    add(Model(701000, "TENORO_PC", "Tenoro PC Control Panel", "pc", "TENORO", "TENORO_PC", PANEL_BOARD,
              image="device_tenoro_pc_png", legacy=False))
    add(Model(701001, "TENORO_T8", "Tenoro T8 Card-Based Processor", "dsp", "TENORO", "TENORO_CARD_MODEL",
              SITE_MANAGER_BOARD, "TENORO_DSP", schematic_template(True, True), "Tenoro_HW",
              image="device_tenoro_png", legacy=False, card_based=True, nominal=board(a=(8, 8)),
              dante_cards=["CARD_DANTE_N8x8", "CARD_DANTE_N16x16"]))
    add(Model(701002, "TENORO_D44", "Tenoro D44 Dante Interface", "dante", "TENORO", "GENERIC_DANTE_MODEL",
              board(1, a=(4, 4), n=(4, 4)), "NO_PROCESSOR", "GenericDante.xml", image="device_tenoro_dante_png",
              legacy=False))
    add(Model(701003, "TENORO_TC10", "Tenoro Touch Controller 10 inch", "control", "TENORO", "TENORO_TC10",
              PANEL_BOARD, image="device_tc10_png"))
    add(Model(701004, "GENERIC_DEVICE", "User Defined Device", "generic", "USER_DEFINED", "PHYSICAL_GENERIC_DEVICE",
              None, "NO_PROCESSOR", image="device_tool_png", legacy=False))
    add(Model(701005, "3RD_PARTY_DEVICE", "3rd Party Device", "third", "HIDDEN", "GENERIC_DANTE_MODEL", None,
              "NO_PROCESSOR", image="device_generic_png", legacy=False))
    add(Model(701006, "GENERIC_NETWORK_DEVICE", "User Defined Network Device", "generic", "USER_DEFINED",
              "PHYSICAL_GENERIC_DEVICE", PANEL_BOARD, "NO_PROCESSOR", image="device_tool_png", legacy=False,
              protocol="GENERIC_TCP_ASCII"))
    add(Model(701007, "GENERIC_SERIAL_DEVICE", "User Defined Serial Device", "generic", "USER_DEFINED",
              "PHYSICAL_GENERIC_DEVICE", board(r=1), "NO_PROCESSOR", image="device_tool_png", legacy=False,
              protocol="GENERIC_SERIAL_THROUGH_BRIDGE"))
    add(Model(701008, "TENORO_T16", "Tenoro T16 Processor", "dsp", "TENORO", "TENORO_CARD_MODEL",
              board(3, a=(16, 16), l=(16, 16), n=(16, 16), c=(8, 8), r=2), "TENORO_DSP",
              "TENORO_T16_Schematic.xml", "Tenoro_HW", image="device_tenoro_t16_png", legacy=False))
    add(Model(702000, "DANTE_CONNECTION_DETAIL", "Dante Connection Detail", "detail", "HIDDEN",
              "GENERIC_DANTE_MODEL", None, "NO_PROCESSOR", image="device_dante_png", legacy=False, hidden=True))
    return models


KT_KW = [
    # ID, series, model number, analog (in, out), network (in, out)
    (900001, "KT", "808", (8, 8), (8, 8)),
    (900002, "KT", "1208", (12, 8), (8, 8)),
    (900003, "KT", "1616", (16, 16), (16, 16)),
    (900004, "KW", "402", (4, 2), None),
    (900005, "KW", "804", (8, 4), None),
    (900006, "KW", "1208", (12, 8), None),
]


def kt_kw_models():
    models = []
    for ident, series, number, analog, network in KT_KW:
        name = "VORLAN_%s_%s" % (series, number)
        models.append(Model(ident, name, "Vorlan %s%s Processor%s" % (series, number, ", Dante" if network else ""),
                            "dante", "VORLAN_KT", "GENERIC_DANTE_MODEL", board(1, a=analog, n=network, r=1),
                            "NO_PROCESSOR", "%s.xml" % name, image="device_%s_png" % series.lower(),
                            protocol="VORLAN_KT_PROTOCOL"))
    return models
