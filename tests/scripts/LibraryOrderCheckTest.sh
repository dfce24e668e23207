#!/usr/bin/env bash
# check_library_order.py over a small tree: includes by path and beside the file, the top
# library, a commented include, calls over several lines, test programs and the test support, the folders of
# the screens library in their order; then the same tree with the upward reaches taken out, which passes.
set -euo pipefail
check="$1/tests/scripts/check_library_order.py"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir -p src/core src/app src/proxy src/dante src/net/sub tests
touch src/dante/VDanteBeside.h src/app/VApp.h
# The seams the script lists, each in its lower library.
seams="$(python3 -c "import sys; sys.path.insert(0, sys.argv[1]); import check_library_order as c; print(*(h for h, _ in c.SEAMS))" "$1/tests/scripts")"
for seam in $seams; do mkdir -p "src/$(dirname "$seam")"; touch "src/$seam"; done
printf '#pragma once\n// #include "dante/VDanteHigh.h"\n  #  include "dante/VDanteHigh.h"\n' > src/proxy/VLow.h
printf '#include "proxy/VLow.h"\n#include "VDanteBeside.h"\n' > src/dante/VDanteHigh.h
printf '#include "../../proxy/VLow.h"\n#include <dante/VDanteHigh.h>\n' > src/net/sub/VRel.cpp
printf '#include "app/VApp.h"\n' > src/core/VCore.cpp
printf '#include "dante/VDanteHigh.h"\n' > src/app/VApp.cpp
# Inside the screens: the kit and the dialogs reach up, the views and the library's own sources reach down.
mkdir -p src/ui/kit src/ui/dialogs/setup src/ui/editors src/ui/views
printf '#include "ui/kit/VKit.h"\n#include "ui/editors/VEditor.h"\n' > src/ui/views/VView.h
printf '#include "ui/views/VView.h"\n' > src/ui/VTop.cpp
printf '#include "ui/dialogs/setup/VDialog.h"\n#include "ui/views/VView.h"\n' > src/ui/kit/VKit.h
printf '#include "../../kit/VKit.h"\n#include "../../editors/VEditor.h"\n' > src/ui/dialogs/setup/VDialog.h
printf '#include "ui/kit/VKit.h"\n#include "core/VCoreLow.h"\n' > src/ui/editors/VEditor.h
touch src/core/VCoreLow.h
cat > src/CMakeLists.txt <<'CMAKE'
tenoro_add_subsystem(proxy DIRS proxy LINK tenoro_net)
tenoro_add_subsystem(net DIRS net # the transports
                     LINK tenoro_proxy)
target_link_libraries(tenoro_proxy PUBLIC tenoro_dante)
set_property(TARGET tenoro_proxy PROPERTY LINK_INTERFACE_MULTIPLICITY 3)
CMAKE
cat > tests/CMakeLists.txt <<'CMAKE'
target_link_libraries(tenoro_test_support PUBLIC tenoro_boxes)
tenoro_add_tests(model DIRS model LINK tenoro_model tenoro_devices)
tenoro_add_tests(proxy_site DIRS proxy/site LINK tenoro_proxy tenoro_compiler GUI)
tenoro_add_tests(setup_site DIRS ui/dialogs/setup/site LINK tenoro_ui)
CMAKE

fail() { echo "FAIL: $1"; echo "it printed:"; echo "$output"; exit 1; }
status=0
output="$(python3 "$check" "$work")" || status=$?
[ "$status" = 1 ] || fail "a tree with upward reaches passed (status $status)"
expected="src/core/VCore.cpp:1: core includes app/VApp.h of app
src/net/sub/VRel.cpp:1: net includes proxy/VLow.h of proxy
src/proxy/VLow.h:3: proxy includes dante/VDanteHigh.h of dante
src/CMakeLists.txt:2: tenoro_net links tenoro_proxy of proxy, above net
src/CMakeLists.txt:4: tenoro_proxy links tenoro_dante of dante, above proxy
src/CMakeLists.txt:5: a repeated link group (LINK_INTERFACE_MULTIPLICITY): the libraries form a cycle
tests/CMakeLists.txt:1: tenoro_test_support links tenoro_boxes of boxes, above core
tests/CMakeLists.txt:2: tenoro_model_tests links tenoro_devices of devices, above model
src/ui/kit/VKit.h:1: ui/kit includes ui/dialogs/setup/VDialog.h of ui/dialogs
src/ui/kit/VKit.h:2: ui/kit includes ui/views/VView.h of ui/views
src/ui/dialogs/setup/VDialog.h:2: ui/dialogs includes ui/editors/VEditor.h of ui/editors"
[ "$(sort <<< "$output")" = "$(sort <<< "$expected")" ] || fail "not the violations of the tree"

# Without them the tree passes, and a seam that is gone fails.
sed -i '3d' src/proxy/VLow.h
rm src/core/VCore.cpp src/net/sub/VRel.cpp
sed -i '2d' src/ui/dialogs/setup/VDialog.h
printf '' > src/ui/kit/VKit.h
sed -i '2,5d' src/CMakeLists.txt
sed -i '1,2d' tests/CMakeLists.txt
output="$(python3 "$check" "$work")" || fail "the tree without upward reaches failed"
[ -z "$output" ] || fail "the tree without upward reaches printed something"
seam="${seams%% *}"
rm "src/$seam"
status=0
output="$(python3 "$check" "$work")" || status=$?
[ "$status" = 1 ] && grep -q "the seam $seam does not exist" <<< "$output" || fail "a seam that is gone passed"
echo "check_library_order.py: finds every upward reach of the tree"
