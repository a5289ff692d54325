#!/usr/bin/env bash
# ./play --web: builds the phone build and serves it on http://127.0.0.1:8080 (--lan: on every
# address of this machine, so a phone on the same network can open it; --port N for another
# port). Stop it with Ctrl-C.
set -euo pipefail
cd "$(dirname "$0")/.."
bind=127.0.0.1
port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --lan) bind=0.0.0.0 ;;
    --port) port=${2:?--port needs a number}; shift ;;
    *) echo "play --web: unknown argument $1 (use --lan, --port N)" >&2; exit 2 ;;
  esac
  shift
done
scripts/build.sh web
echo "Mirrorstep in the browser: http://127.0.0.1:$port/"
if [ "$bind" = 0.0.0.0 ]; then
  for address in $(hostname -I 2>/dev/null); do
    case "$address" in *:*) ;; *) echo "  on your phone (same network): http://$address:$port/" ;; esac
  done
  echo "  (over plain http from another device the page plays but is not kept for offline play)"
fi
exec python3 -m http.server --bind "$bind" --directory build/web/site "$port"
