#!/usr/bin/env python3
"""A scripted session's analytics through the real binary, with a collector on 127.0.0.1.

  1. The level-up session of triple_reward.txt (a bought product, COLLECT x3 after a watched
     video) with a remote document that draws every new player into an A/B test: the event
     record beside the save must hold the game's events with their parameters, and the
     attribution key must be in the upload's header only (not in the record, the outbox, the
     save or the log).
  2. Short runs until the outbox is empty: the collector holds every recorded event once, sent
     as batches of several events.
  3. Another session whose upload the collector takes in but never answers, killed (SIGKILL)
     while it waits; the next run sends the unanswered batch again and the collector, keeping
     events by id, ends with every recorded event exactly once.

  analytics_session.py BINARY SOURCE_DIR WORK_DIR
Ends with "N passed, N failed".
"""
import http.server
import json
import os
import shutil
import signal
import subprocess
import sys
import threading
import time

BIN, SRC, WORK = sys.argv[1], sys.argv[2], sys.argv[3]
KEY = "K7Q2M9X4B8N3V6C1Z5L0P2R7T9W4Y6H3"  # made up for this test only
ENV = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="dummy", PRESSMORA_ANALYTICS_KEY=KEY)
passed = failed = 0


def check(ok, what):
    global passed, failed
    if ok:
        passed += 1
    else:
        failed += 1
        print("FAILED: " + what)


class Collector(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self):
        super().__init__(("127.0.0.1", 0), Handler)
        self.lock = threading.Lock()
        self.kept = {}       # id -> event
        self.repeats = 0     # events that came again (their batch's answer was lost)
        self.batches = []    # sizes
        self.keys = set()    # the X-Api-Key headers seen
        self.hold = threading.Event()  # set: take the next batch in and never answer it
        self.held = threading.Event()  # a held batch arrived

    def url(self):
        return "http://127.0.0.1:%d/collect" % self.server_address[1]


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def do_POST(self):
        c = self.server
        body = self.rfile.read(int(self.headers.get("Content-Length", "0")))
        events = json.loads(body)["events"]
        with c.lock:
            c.keys.add(self.headers.get("X-Api-Key"))
            c.batches.append(len(events))
            for e in events:
                if e["id"] in c.kept:
                    c.repeats += 1
                else:
                    c.kept[e["id"]] = e
        if c.hold.is_set():
            c.hold.clear()
            c.held.set()
            time.sleep(30)  # the game is killed meanwhile
            return
        self.send_response(200)
        self.send_header("Content-Length", "2")
        self.end_headers()
        self.wfile.write(b"{}")


def game(save, args, wait=True):
    cmd = [BIN, "--headless", "--seed", "3", "--region", "US", "--save", save, "--log-level", "debug"] + args
    p = subprocess.Popen(cmd, cwd=WORK, env=ENV, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if not wait:
        return p
    _, err = p.communicate(timeout=120)
    check(p.returncode == 0, "%s exited %d: %s" % (" ".join(args), p.returncode, err[-500:]))
    return err


def records(save):
    with open(save + ".events.jsonl") as f:
        return [json.loads(line) for line in f if line.strip()]


def drain(save, collector, url, log):
    # Each short run sends what the outbox holds, a batch at a time.
    for _ in range(20):
        log.append(game(save, ["--analytics-url", url, "--frames", "120000"]))
        with collector.lock:
            if set(e["id"] for e in records(save)) <= set(collector.kept):
                return


def main():
    shutil.rmtree(WORK, ignore_errors=True)
    os.makedirs(os.path.join(WORK, "shots"))
    remote = os.path.join(WORK, "remote.json")
    with open(remote, "w") as f:
        json.dump({"game_config": {
            "DefaultValues": {"first_interstitial_time": 10, "interstitial_frequency": 30,
                              "time_interval_after_rewarded_video": 120, "max_game_count_for_ads": 2,
                              "abTestsFilter": 100},
            "ABTests": {"shortgaps": {"interstitial_frequency": 15}}}}, f)
    collector = Collector()
    threading.Thread(target=collector.serve_forever, daemon=True).start()
    url = collector.url()
    save = os.path.join(WORK, "save.db")
    # No offers: a flying bundle would fall in the way of the taps (and show its own video).
    log = [game(save, ["--ads", "watch", "--offers", "off", "--remote-config", remote, "--analytics-url", url,
                       "--script", os.path.join(SRC, "tests/scripts/triple_reward.txt")])]

    # 1. The record of the session.
    rec = records(save)
    def has(channel, name, params=None, value=None):
        return any(e["channel"] == channel and e["name"] == name and
                   (params is None or e.get("params") == params) and
                   (value is None or e.get("value") == value) for e in rec)
    check(has("attribution", "connect"), "the attribution service was not connected")
    check(has("design", "Day0:ActiveProducts:0", value=0), "no design event for the new player's start")
    check(has("progression", "Start:Day0:ActiveProducts:0",
              {"status": "Start", "parts": ["Day0", "ActiveProducts", "0"]}, 0), "no progression event at the start")
    check(has("design", "Day0:ActiveProducts:1", value=1), "no design event for the bought product")
    check(has("app", "JoinABTestPanel", {"shortgaps": True}), "no A/B test join event")
    check(has("app", "rewarded_trigger", {"placement": "popup_levelup"}), "no rewarded_trigger")
    check(has("app", "rewarded_shown", {"placement": "popup_levelup"}), "no rewarded_shown")
    names = [e["name"] for e in rec]
    check(names.index("rewarded_trigger") < names.index("rewarded_shown"), "rewarded_shown before rewarded_trigger")
    check(len(set(e["id"] for e in rec)) == len(rec), "event ids repeat in the record")
    check(all({"id", "session", "time", "channel", "name"} <= set(e) for e in rec), "a record line lacks a field")

    # 2. Everything reaches the collector, once, in batches.
    drain(save, collector, url, log)
    ids = set(e["id"] for e in rec)
    with collector.lock:
        check(ids <= set(collector.kept), "%d recorded events never reached the collector" % len(ids - set(collector.kept)))
        check(collector.repeats == 0, "%d events were sent twice without a kill" % collector.repeats)
        check(max(collector.batches) > 1, "no batch held more than one event: %s" % collector.batches)
        check(collector.keys == {KEY}, "the collector saw the keys %s" % collector.keys)

    # 3. A kill while an upload waits for its answer.
    collector.hold.set()
    tap = os.path.join(WORK, "tap.txt")
    with open(tap, "w") as f:
        f.write("0.5 tap 540 960\n1.0 press ProductRow1/Button\n")  # no quit: the run lasts until the kill
    p = game(save, ["--ads", "watch", "--analytics-url", url, "--script", tap, "--seconds", "100000"], wait=False)
    got = collector.held.wait(60)
    os.kill(p.pid, signal.SIGKILL)
    p.wait()
    check(got, "the second session never uploaded")
    check(p.returncode == -signal.SIGKILL, "the game ended before the kill (%s)" % p.returncode)
    drain(save, collector, url, log)
    rec = records(save)
    with collector.lock:
        missing = set(e["id"] for e in rec) - set(collector.kept)
        check(not missing, "%d events lost after the kill" % len(missing))
        check(collector.repeats > 0, "the unanswered batch was not sent again")
        check(len(collector.kept) == len(rec), "the collector kept %d events of %d" % (len(collector.kept), len(rec)))

    # The key is nowhere but in the header.
    blobs = [open(save + suffix, "rb").read() for suffix in ("", ".events.jsonl", ".events.db")
             if os.path.exists(save + suffix)]
    check(all(KEY.encode() not in b for b in blobs), "the key is stored in the save or the event files")
    check(all(KEY not in l for l in log), "the key is in the log")
    collector.shutdown()
    print("analytics: %d events recorded, %d kept by the collector in %d batches, %d sent again after the kill" %
          (len(rec), len(collector.kept), len(collector.batches), collector.repeats))
    print("%d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


sys.exit(main())
