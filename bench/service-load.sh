#!/bin/sh
# The game service under load, on loopback only: brickvolley-services on a free 127.0.0.1 port and a
# fresh SQLite file, CLIENTS players (200) each signing in once and then saving and loading its slot
# as fast as the service answers, for SECONDS (60). Prints requests a second, the p50 and p99
# latency, and the lost or mixed writes (a slot that reads back other than its last answered write
# or the one in flight): the goal is 0.
#   bench/service-load.sh [build/bin/brickvolley-services] [clients] [seconds]
set -eu
service=${1:-build/bin/brickvolley-services}
clients=${2:-200}
seconds=${3:-60}
[ "$clients" -ge 1 ] && [ "$clients" -le 500 ] || { echo "clients: 1 to 500" >&2; exit 2; }
[ "$seconds" -ge 1 ] && [ "$seconds" -le 600 ] || { echo "seconds: 1 to 600" >&2; exit 2; }
work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; rm -rf "$work"' EXIT
"$service" --address 127.0.0.1 --port 0 --database "$work/services.db" >"$work/out" 2>"$work/err" &
pid=$!
for _ in $(seq 100); do grep -q listening "$work/out" 2>/dev/null && break; sleep 0.1; done
port=$(sed -n 's/^listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$work/out")
[ -n "$port" ] || { echo "the service did not start:" >&2; cat "$work/err" >&2; exit 1; }
echo "load average: $(cut -d ' ' -f 1-3 /proc/loadavg)"
python3 - "$port" "$clients" "$seconds" <<'PY'
import http.client, json, socket, sys, threading, time
port, clients, seconds = int(sys.argv[1]), int(sys.argv[2]), float(sys.argv[3])
latencies, problems, lock = [], [], threading.Lock()
start_gate = threading.Barrier(clients + 1)

def call(conn, method, path, body=None, token=None):
    headers = {"Content-Type": "application/json"}
    if token: headers["Authorization"] = "Bearer " + token
    began = time.perf_counter()
    for attempt in range(1, 6):
        try:
            if conn.sock is None:
                # Headers and body leave in two writes: without this, each waits for a delayed ack.
                conn.connect()
                conn.sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
            conn.request(method, path, body=None if body is None else json.dumps(body), headers=headers)
            reply = conn.getresponse()
            data = reply.read()
            return reply.status, data, time.perf_counter() - began
        except (BrokenPipeError, ConnectionResetError, http.client.RemoteDisconnected):
            # The service let the kept connection go, or its short listen queue (cpp-httplib's is 5)
            # overflowed in the players' first rush: again on a new connection, a moment later.
            conn.close()
            if attempt == 5: raise
            time.sleep(0.05 * attempt)

def player(n):
    conn = http.client.HTTPConnection("127.0.0.1", port, timeout=30)
    account = {"name": "load%d" % n, "password": "password %d" % n}
    call(conn, "POST", "/v1/signup", account)
    status, data, _ = call(conn, "POST", "/v1/signin", account)
    token = json.loads(data)["token"]
    start_gate.wait()
    mine, acknowledged, attempted, version, seq = [], 0, 0, 0, 0
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        seq += 1
        doc = json.dumps({"player": n, "seq": seq, "pad": "x" * (seq % 2000)})
        attempted = seq
        status, data, took = call(conn, "PUT", "/v1/slots/%d_DATA" % n,
                                  {"data": doc, "playedTime": seq, "description": "load", "version": version}, token)
        mine.append(took)
        if status == 200:
            acknowledged, version = seq, json.loads(data)["version"]
        status, data, took = call(conn, "GET", "/v1/slots/%d_DATA" % n, None, token)
        mine.append(took)
        held = json.loads(json.loads(data)["data"])
        if held["player"] != n or held["seq"] not in (acknowledged, attempted):
            with lock: problems.append((n, held.get("seq"), acknowledged))
    with lock: latencies.extend(mine)

threads = [threading.Thread(target=player, args=(n,)) for n in range(clients)]
for t in threads: t.start()
start_gate.wait()
began = time.monotonic()
for t in threads: t.join()
elapsed = time.monotonic() - began
latencies.sort()
q = lambda p: latencies[min(len(latencies) - 1, int(p * len(latencies)))] * 1000
print("clients %d, %.0f s: %d requests, %.0f requests/s, p50 %.1f ms, p99 %.1f ms, lost or mixed writes %d"
      % (clients, elapsed, len(latencies), len(latencies) / elapsed, q(0.5), q(0.99), len(problems)))
PY
