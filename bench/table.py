#!/usr/bin/env python3
"""Prints the benchmark figures as one table: each figure, its floor, their
ratio and the target, from the JSON files that the benchmark programs wrote.
Every number is the median over the repetitions."""

import json
import sys

MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


def medians(paths):
    out = {}
    for path in paths:
        with open(path) as f:
            data = json.load(f)
        for b in data["benchmarks"]:
            if b.get("run_type") != "aggregate" or b.get("aggregate_name") != "median":
                continue
            name = b["run_name"].split("/iterations:")[0]
            row = dict(b)
            row["ms"] = b["real_time"] * MS[b["time_unit"]]
            out[name] = row
    return out


def main():
    m = medians(sys.argv[1:])
    rows = []

    def add(figure, value, floor, ratio, target, met):
        rows.append((figure, value, floor, ratio, target, met))

    def verdict(ok):
        return "yes" if ok else "NO"

    def ms(x):
        return f"{x:.3f} ms" if x < 10 else f"{x:.1f} ms"

    for loop, title in (("play", "play-loop pass"), ("menu", "root-menu pass")):
        for depth in (32, 16):
            p = m.get(f"{loop}/{depth}")
            if not p or "ratio" not in p:
                continue
            r = p["ratio"]
            add(f"{title}, {depth} bits", ms(p["pass_ms"]), ms(p["floor_ms"]) + " (same calls)",
                f"{r:.3f}", "<= 1.05", verdict(r <= 1.05))
            mf = m.get(f"memory_floor/{depth}")
            if loop == "play" and mf:
                add(f"{title}, {depth} bits", ms(p["pass_ms"]), ms(mf["ms"]) + " (memcpy/memset)",
                    f"{p['pass_ms'] / mf['ms']:.2f}", "", "")
    for loop, title in (("play", "play loop"), ("menu", "root menu")):
        for depth in (32, 16):
            p = m.get(f"{loop}/{depth}")
            if p and "allocs_per_pass" in p:
                a = p["allocs_per_pass"]
                add(f"heap allocations per pass, {title}, {depth} bits", f"{a:g}", "", "",
                    "0", verdict(a == 0))

    s = m.get("startup")
    if s:
        add("start-up to first root-menu picture", ms(s["ms"]), "", "", "<= 150 ms",
            verdict(s["ms"] <= 150))
        if "window_ms" in s:
            add("  of which: to the window appearing", ms(s["window_ms"]), "", "", "", "")
    lo, lf = m.get("start_loads/32"), m.get("start_loads_floor/32")
    if lo and lf:
        add("  the six loads and the back buffer, headless", ms(lo["ms"]),
            ms(lf["ms"]) + " (load_bitmap)", f"{lo['ms'] / lf['ms']:.3f}", "", "")
    se = m.get("session")
    if se and "peak_rss_MiB" in se:
        rss, dec, budget = se["peak_rss_MiB"], se["decoded_MiB"], se["budget_MiB"]
        add("peak resident memory, menu + play + leave", f"{rss:.1f} MiB",
            f"{dec:.1f} MiB (decoded pictures)", f"{rss / dec:.2f}",
            f"<= {budget:.1f} MiB", verdict(rss <= budget))
    g = m.get("generator")
    if g:
        add("picture generator, all five pictures", ms(g["ms"]), "", "", "", "")

    unpaced = m.get("pace/0")
    for fps in (60, 200, 500):
        p = m.get(f"pace/{fps}")
        if not p or "passes_per_s" not in p:
            continue
        rate = p["passes_per_s"]
        add(f"play-loop passes a second at --fps {fps}", f"{rate:.2f}", "", f"{rate / fps:.4f}",
            f"{fps} +/- 1%", verdict(abs(rate - fps) <= 0.01 * fps))
        late = p["late_p99_ms"]
        add(f"  99th percentile lateness of a pass start", ms(late), "", "", "< 2 ms",
            verdict(late < 2))
    p = m.get("pace/200")
    if p and unpaced and "cpu_ms_per_pass" in unpaced:
        floor = 200 * unpaced["cpu_ms_per_pass"]
        r = p["cpu_ms_per_s"] / floor
        add("CPU time a second of play at --fps 200", ms(p["cpu_ms_per_s"]),
            ms(floor) + " (200 unpaced passes)", f"{r:.2f}", "<= 1.1", verdict(r <= 1.1))
    hp, hu = m.get("paced_play/200"), m.get("paced_play/0")
    if hp and hu and "cpu_ms_per_pass" in hp:
        add("  a play pass after each wait at --fps 200, headless", ms(hp["cpu_ms_per_pass"]),
            ms(hu["cpu_ms_per_pass"]) + " (back to back)",
            f"{hp['cpu_ms_per_pass'] / hu['cpu_ms_per_pass']:.2f}", "", "")
    if unpaced and "passes_per_s" in unpaced:
        add("  unpaced: passes a second / CPU time a second",
            f"{unpaced['passes_per_s']:.0f} / {ms(unpaced['cpu_ms_per_s'])}", "", "", "", "")

    v = m.get("verify_10min")
    if v and "verify_passes_per_s" in v:
        rate = v["verify_passes_per_s"]
        add("--verify, passes a second (10 minutes at --fps 200)", f"{rate:,.0f}", "", "",
            ">= 60,000", verdict(rate >= 60000))
        add("  the whole --verify program on that file", ms(v["verify_process_s"] * 1e3), "", "",
            "", "")
        kib = v["file_KiB"]
        add("recorded file, 10 minutes of two players steering", f"{kib:.1f} KiB", "", "",
            "<= 64 KiB", verdict(kib <= 64))
        add("  per minute of play at --fps 200", f"{v['KiB_per_minute']:.2f} KiB", "", "", "", "")
    plain, rec, alone = m.get("record_cost/plain"), m.get("record_cost/recorded"), m.get("recorder_alone")
    if plain and alone:
        share = alone["ms"] / plain["ms"]
        add("recording's cost per play pass (the recorder alone)", f"{alone['ms'] * 1e3:.2f} us",
            ms(plain["ms"]) + " (unrecorded pass)", f"{share:.4f}", "<= 0.02",
            verdict(share <= 0.02))
    if plain and rec:
        add("  a recorded play pass, whole (noisy at this size)", ms(rec["ms"]),
            ms(plain["ms"]) + " (unrecorded pass)", f"{rec['ms'] / plain['ms']:.3f}", "", "")

    head = ("figure (median)", "value", "floor", "ratio", "target", "met")
    widths = [max(len(str(r[i])) for r in rows + [head]) for i in range(len(head))]
    line = lambda r: "  ".join(str(c).ljust(w) for c, w in zip(r, widths)).rstrip()
    print(line(head))
    print("  ".join("-" * w for w in widths))
    for r in rows:
        print(line(r))
    missed = [r for r in rows if r[5] == "NO"]
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
