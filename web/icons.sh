#!/usr/bin/env bash
# Draws the game's icons with its own renderer: the creature's figure from its template, facing a
# camera on the icon's orange, in a scene that exists only for this run (a copy of assets/ that lists it).
#   web/icons.sh [PROGRAM]   PROGRAM defaults to build/src/velmora
# Writes the page's icons into web/icons/: 192 and 512 pixels, and a 512 one with the figure inside
# the middle 80 % for launchers that cut the icon to a shape (maskable). The desktop's 256 one is
# packaging/velmora.png.
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/src/velmora}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r assets "$work/assets"

# scene DISTANCE: the figure seen from DISTANCE metres (further: smaller in the frame).
scene() {
  python3 - "$1" <<'EOF'
import json, sys
distance = float(sys.argv[1])
creature = json.load(open("assets/templates/Creature.json"))["object"]
view = next(c for c in creature["children"] if c["name"] == "View")
mesh = next(c for c in view["children"] if c["name"] == "Mesh")
mesh["children"] = [c for c in mesh["children"] if c["name"] != "Shadow"]
print(json.dumps({"objects": [
    {"name": "Camera", "tag": "MainCamera", "position": [0, 0.8, distance], "rotation": [4, 180, 0],
     "components": [{"type": "Camera", "fields": {"fieldOfView": 30, "backgroundColor": [0.949, 0.722, 0.22, 1]}}]},
    {"name": "Sun", "rotation": [40, 160, 0], "components": [{"type": "Light"}]},
    {"name": "Creature", "rotation": [0, 0, 0], "children": [mesh]},
]}))
EOF
}

scenes="$work/assets/scenes"
python3 -c "import json,sys; d=json.load(open(sys.argv[1])); d['scenes'].append('Icon'); json.dump(d, open(sys.argv[1], 'w'))" \
  "$scenes/scenes.json"
draw() {  # SIZE DISTANCE OUT
  scene "$2" >"$scenes/Icon.json"
  "$program" --headless --assets "$work/assets" --data-dir "$work/data" --scene Icon --window "$1x$1" --frames 3 \
    --screenshot "$3"
  echo "icons: $3 (${1}x$1)"
}
draw 192 3.4 web/icons/icon-192.png
draw 512 3.4 web/icons/icon-512.png
draw 512 4.3 web/icons/icon-maskable-512.png
