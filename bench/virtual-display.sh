# Sourced by the bench scripts: starts a virtual X display of "$size" (WIDTHxHEIGHT) and makes a
# scratch folder, both gone when the script exits. Sets `display` and `work`.
display=${BV_DISPLAY:-:$((90 + $$ % 100))}  # BV_DISPLAY picks the display number
work=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
Xvfb "$display" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1
