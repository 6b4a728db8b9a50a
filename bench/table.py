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
        # "before:FILE": the figures of a build of the commit before, named so.
        prefix = ""
        if path.startswith("before:"):
            prefix, path = "before:", path[len("before:"):]
        with open(path) as f:
            data = json.load(f)
        for b in data["benchmarks"]:
            name = b["run_name"].split("/iterations:")[0]
            # A figure measured once (its own sample inside) has no median.
            once = b.get("run_type") == "iteration" and b.get("repetitions", 1) == 1
            if not once and (b.get("run_type") != "aggregate"
                             or b.get("aggregate_name") != "median"):
                continue
            row = dict(b)
            row["ms"] = b["real_time"] * MS[b["time_unit"]]
            out[prefix + name] = row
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

    for n in (1, 2, 3):
        c, f = m.get(f"copy/{n}"), m.get(f"copy_floor/{n}")
        if c and f:
            r = c["ms"] / f["ms"]
            call = "blit" if n == 1 else "stretch_blit"
            add(f"the copy of a pass at {n}x, headless", ms(c["ms"]), ms(f["ms"]) + f" ({call})",
                f"{r:.3f}", "<= 1.05", verdict(r <= 1.05))

    unpaced = m.get("pace/0/0")
    for fps in (60, 200, 500):
        p = m.get(f"pace/{fps}/0")
        if not p or "passes_per_s" not in p:
            continue
        rate = p["passes_per_s"]
        add(f"play-loop passes a second at --fps {fps}", f"{rate:.2f}", "", f"{rate / fps:.4f}",
            f"{fps} +/- 1%", verdict(abs(rate - fps) <= 0.01 * fps))
        late = p["late_p99_ms"]
        add(f"  99th percentile lateness of a pass start", ms(late), "", "", "< 2 ms",
            verdict(late < 2))
    p = m.get("pace/200/0")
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
    pl = m.get("pace_low_latency/200/0")
    if p and pl and "cpu_ms_per_s" in pl:
        r = pl["cpu_ms_per_s"] / p["cpu_ms_per_s"]
        add("CPU time a second of play at --fps 200 with --low-latency", ms(pl["cpu_ms_per_s"]),
            ms(p["cpu_ms_per_s"]) + " (without it)", f"{r:.2f}", "<= 1.25", verdict(r <= 1.25))
    for fps in (60, 200, 1000):
        for low in (0, 1):
            k = m.get(f"key_to_screen/fps:{fps}/low_latency:{low}")
            if not k or "median_ms" not in k:
                continue
            with_it = "with" if low else "without"
            target = fps == 200 and low
            add(f"key to screen at --fps {fps} {with_it} --low-latency, median",
                ms(k["median_ms"]), "", "", "< 5 ms" if target else "",
                verdict(k["median_ms"] < 5) if target else "")
            add(f"  95th percentile ({k['presses']:.0f} presses, {k['missed']:.0f} unseen)",
                ms(k["p95_ms"]), "", "", "< 8 ms" if target else "",
                verdict(k["p95_ms"] < 8) if target else "")
    if unpaced and "passes_per_s" in unpaced:
        add("  unpaced: passes a second / CPU time a second",
            f"{unpaced['passes_per_s']:.0f} / {ms(unpaced['cpu_ms_per_s'])}", "", "", "", "")
    ul = m.get("pace_low_latency/0/0")
    if ul and "passes_per_s" in ul:
        add("  unpaced with --low-latency: passes a second / CPU time a second",
            f"{ul['passes_per_s']:.0f} / {ms(ul['cpu_ms_per_s'])}", "", "", "", "")
    gr, gf = m.get("gamepads/read"), m.get("gamepads/poll_floor")
    if gr and gf:
        us = lambda x: f"{x * 1000:.2f} us"
        add("reading the gamepads once a pass, two fake pads", us(gr["ms"]),
            us(gf["ms"]) + " (poll_joystick)", f"{gr['ms'] / gf['ms']:.2f}", "", "")
    for n in (1, 2, 3):
        u, p = m.get(f"pace/0/{n}"), m.get(f"pace/200/{n}")
        if u and "cpu_ms_per_pass" in u:
            add(f"--scale {n}: CPU time of an unpaced pass (window on Xvfb)",
                ms(u["cpu_ms_per_pass"]), "", "", "", "")
        if p and "cpu_ms_per_s" in p:
            add(f"--scale {n}: CPU time a second at --fps 200 / passes a second",
                f"{ms(p['cpu_ms_per_s'])} / {p['passes_per_s']:.2f}", "", "", "", "")

    v = m.get("verify_10min")
    if v and "verify_passes_per_s" in v:
        rate = v["verify_passes_per_s"]
        add("--verify, passes a second (10 minutes at --fps 200)", f"{rate:,.0f}", "", "",
            ">= 60,000", verdict(rate >= 60000))
        add("  the whole --verify program on that file", ms(v["verify_process_s"] * 1e3), "", "",
            "", "")
        b = m.get("before:verify_10min")
        if b and "verify_passes_per_s" in b:
            before = b["verify_passes_per_s"]
            add("  against the commit before (BENCH_BEFORE), its own ten minutes", f"{rate:,.0f}",
                f"{before:,.0f}", f"{rate / before:.2f}", ">= 2.5", verdict(rate >= 2.5 * before))
        kib = v["file_KiB"]
        add("recorded file, 10 minutes of two players steering", f"{kib:.1f} KiB", "", "",
            "<= 64 KiB", verdict(kib <= 64))
        add("  per minute of play at --fps 200", f"{v['KiB_per_minute']:.2f} KiB", "", "", "", "")
    d = m.get("pass_data_10min")
    if d and "commands_KiB" in d:
        add("pass data, 10 minutes of two players steering, a block every 100 passes",
            f"{d['commands_KiB']:.1f} KiB", "", "", "<= 16 KiB", verdict(d["commands_KiB"] <= 16))
        add("  and the summaries / the framing", f"{d['summaries_KiB']:.1f} KiB / "
            f"{d['framing_KiB']:.1f} KiB", "", "", "", "")
    plain, rec, alone = m.get("record_cost/plain"), m.get("record_cost/recorded"), m.get("recorder_alone")
    if plain and alone:
        share = alone["ms"] / plain["ms"]
        add("recording's cost per play pass (the recorder alone)", f"{alone['ms'] * 1e3:.2f} us",
            ms(plain["ms"]) + " (unrecorded pass)", f"{share:.4f}", "<= 0.02",
            verdict(share <= 0.02))
    if plain and rec:
        add("  a recorded play pass, whole (noisy at this size)", ms(rec["ms"]),
            ms(plain["ms"]) + " (unrecorded pass)", f"{rec['ms'] / plain['ms']:.3f}", "", "")

    for level in (1, 3):
        c = m.get(f"computer/{level}")
        if c:
            us = c["ms"] * 1e3
            add(f"the computer's directions for a pass, level {level}", f"{us:.3f} us", "", "",
                "<= 10 us", verdict(us <= 10))
    sim = m.get("simulate")
    if sim and "races_per_s" in sim:
        add("--simulate, races a second (level 3 against 1)", f"{sim['races_per_s']:.0f}", "", "",
            "", "")
    rp, fp = m.get("race_pass"), m.get("free_pass")
    if rp and fp:
        r = rp["ms"] / fp["ms"]
        add("a race's pass, gates and heads-up, headless", ms(rp["ms"]),
            ms(fp["ms"]) + " (free sailing)", f"{r:.3f}", "<= 1.10", verdict(r <= 1.10))
    n = m.get("net_game")
    if n:
        add("net play, 100 ms round trip, 5% lost: passes stepped again a second",
            f"{n['redone_per_s']:.0f}", "", "", "", "")
        add("  worst rollback", f"{n['worst_rollback_passes']:.0f} passes, {ms(n['worst_rollback_ms'])}",
            "", "", "<= 1 ms", verdict(n["worst_rollback_ms"] <= 1))
        add("  largest gap between the two machines", f"{n['worst_gap_passes']:.0f} passes", "", "",
            "", "")
        r = m.get("net_worst_rollback")
        if r:
            add(f"  worst rollback with the game's step ({r['passes']:.0f} passes again)",
                f"{r['ms'] * 1e3:.1f} us", "", "", "<= 1 ms", verdict(r["ms"] <= 1))
        worst = max(n["to_host_B_per_s"], n["to_joiner_B_per_s"])
        add("  UDP payload each way, as the relay counts it",
            f"{n['to_host_B_per_s'] / 1e3:.2f} / {n['to_joiner_B_per_s'] / 1e3:.2f} kB/s", "", "",
            "< 8 kB/s", verdict(worst < 8000))
        add("  the other's input shown, median / 95th percentile",
            f"{ms(n['shown_median_ms'])} / {ms(n['shown_p95_ms'])}", "", "",
            f"<= {ms(n['shown_target_ms'])}", verdict(n["shown_median_ms"] <= n["shown_target_ms"]))
    quiet, loud = m.get("sound_pass/0"), m.get("sound_pass/1")
    if quiet and loud and "pass_us" in quiet and "pass_us" in loud:
        r = loud["pass_us"] / quiet["pass_us"]
        add("unpaced play pass with --sound", f"{loud['pass_us']:.0f} us",
            f"{quiet['pass_us']:.0f} us (without)", f"{r:.3f}", "<= 1.05", verdict(r <= 1.05))
        add("  CPU time a pass, the mixer's thread included", f"{loud['cpu_us_per_pass']:.0f} us",
            f"{quiet['cpu_us_per_pass']:.0f} us (without)",
            f"{loud['cpu_us_per_pass'] / quiet['cpu_us_per_pass']:.3f}", "", "")
    e = m.get("event_to_sound")
    if e and "median_ms" in e:
        add("effect's start to its sound in the device", ms(e["median_ms"]), "", "",
            "<= 100 ms", verdict(e["median_ms"] <= 100))
        add("  the slowest of ten", ms(e["max_ms"]), "", "", "", "")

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
