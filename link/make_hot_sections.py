#!/usr/bin/env python3
"""Makes link/hot_sections.ld: the library code and tables the programs use,
placed together at the front of their text and read-only data.

A statically linked program carries far more of the C and maths libraries
than it runs, and what it runs is spread over the whole of it. The kernel
maps a 64 kB neighbourhood around every page a program touches, so a few
small functions scattered over a megabyte of code bring nearly all of it
into memory, and cost a page fault each. Gathered together, the code the
programs run fills a few neighbourhoods instead of all of them.

What counts as used is measured, not guessed: the end-to-end tests (the
real launcher and programs in a terminal, doing what a user does) run with
a probe on the entry of every library function of every program, and each
function entered at least once is used. Tables go with the code that reads
them: the read-only data of every library member whose code is used. A
function the libraries provide in variants for different processors is
probed at its linkage table entry, and the variant its resolver picked on
this processor is the one used; on another processor the variant lies
outside the gathered part and costs a page fault more, nothing else.

The ephemeris library's initialised data is moved after everyone else's:
only the precise ephemeris touches it.

Run it as root (the probes are the kernel's uprobes, in tracefs) from the
repository's top folder, after a change that moves what the programs call:

    sudo link/make_hot_sections.py

It builds the programs in build-layout/ with link maps, runs the end-to-end
tests there, keeps what the probes found in build-layout/profile.json and
writes link/hot_sections.ld; `link/make_hot_sections.py --again` writes the
list anew from the kept profile, without probing (nor root). A library
member the list names but a program does not link is simply not matched,
so an old list costs only memory, never a wrong link.
"""
import bisect
import concurrent.futures
import functools
import glob
import json
import os
import re
import subprocess
import sys

TRACEFS = "/sys/kernel/tracing"
PROGRAMS = ["vornel", "SETUP.X", "INPUT.X", "DISPLAY.X", "PRINT.X", "vornel-chart"]
BUILD = "build-layout"
# Tests of what a user meets seldom: failing disks, printers and programs,
# and the precise ephemeris. Their code stays where it is.
RARE_PATHS = ("test_faults_", "test_precise")
OUTPUT = "link/hot_sections.ld"


def run(argv, **options):
    print("+", " ".join(argv), flush=True)
    return subprocess.run(argv, check=True, **options)


class Program:
    """What one program's link map and symbol table say about its layout."""

    def __init__(self, name, binary, map_file):
        self.name = name
        self.binary = binary
        self.sections = input_sections(map_file)
        self.library_text = sorted(
            (s for s in self.sections if is_text(s[0]) and s[3] > 0 and s[4] is not None),
            key=lambda s: s[2])
        self.starts = [s[2] for s in self.library_text]
        self.archive_paths = {s[4]: s[6] for s in self.sections if s[4] is not None}

    def find_probe_targets(self):
        """The functions to probe, and what the linkage table and its
        resolvers say of the variants; only probing needs them."""
        listing = subprocess.run(["readelf", "-sW", self.binary], capture_output=True,
                                 text=True, check=True).stdout
        functions = set()
        ifunc_names = set()
        resolvers = set()
        by_member = {}  # member -> names of the functions it defines
        for line in listing.splitlines():
            fields = line.split()
            if len(fields) < 8 or fields[6] == "UND" or fields[3] not in ("FUNC", "IFUNC"):
                continue
            address = int(fields[1], 16)
            member = self.member_at(address)
            if member is None:
                continue
            if fields[3] == "IFUNC":
                ifunc_names.add(fields[7])
                resolvers.add(member)
            else:
                functions.add(address)
                by_member.setdefault(member, set()).add(fields[7])
        # A function the C or maths library provides in several variants
        # (__strlen_evex, __strlen_avx2 and so on for strlen) is called
        # through the procedure linkage table, whose entry jumps to the
        # variant the resolver picked for this processor at start-up.
        prefixes = tuple("__%s_" % name.lstrip("_") for name in ifunc_names)
        variant_members = resolvers | {member for member, defined in by_member.items()
                                       if any(name.startswith(prefixes) for name in defined)}
        # The variants' own entries are not probed: a probe there can
        # change what the instruction it replaces does (the kernel's
        # stepping of the newest vector instructions), and the linkage
        # entry tells their use anyway.
        self.probed = sorted(address for address in functions
                             if self.member_at(address) not in variant_members)
        slots = self.resolver_slots()
        self.linkage = self.linkage_entries(slots)
        self.variants = self.chosen_variants(slots)
        # Every resolver runs at start-up, used or not.
        self.resolvers = {self.member_at(resolver) for resolver in slots.values()} - {None}

    def section_at(self, address):
        """The library code section holding address, if any."""
        index = bisect.bisect_right(self.starts, address) - 1
        if index < 0:
            return None
        section = self.library_text[index]
        return section if section[2] <= address < section[2] + section[3] else None

    def member_at(self, address):
        section = self.section_at(address)
        return section[4:6] if section is not None else None

    def resolver_slots(self):
        """Address of each slot a resolver fills -> the resolver."""
        relocations = subprocess.run(["readelf", "-rW", self.binary], capture_output=True,
                                     text=True, check=True).stdout
        slots = {}
        for line in relocations.splitlines():
            fields = line.split()
            if len(fields) >= 4 and fields[2] == "R_X86_64_IRELATIVE":
                slots[int(fields[0], 16)] = int(fields[3], 16)
        return slots

    def linkage_entries(self, slots):
        """Procedure linkage table entry -> the slot it jumps through."""
        code = subprocess.run(["objdump", "-d", "-j", ".plt", self.binary],
                              capture_output=True, text=True, check=True).stdout
        entries = {}
        for line in code.splitlines():
            jump = re.match(r"^\s*([0-9a-f]+):.*\sjmp\s+\*0x[0-9a-f]+\(%rip\)\s+# ([0-9a-f]+)",
                            line)
            if jump and int(jump.group(2), 16) in slots:
                entries[int(jump.group(1), 16)] = int(jump.group(2), 16)
        return entries

    def chosen_variants(self, slots):
        """Slot -> the member of the variant its resolver picked on this
        processor, read from the slots as the program reaches main."""
        commands = ["set pagination off", "break main", "run"]
        commands += ["printf \"slot %%lx %%lx\\n\", %d, *(long *)%d" % (slot, slot)
                     for slot in slots]
        commands.append("kill")
        script = subprocess.run(
            ["gdb", "-q", "-batch", "-nx"] + [part for command in commands
                                              for part in ("-ex", command)] + [self.binary],
            stdin=subprocess.DEVNULL, capture_output=True, text=True).stdout
        variants = {}
        for line in script.splitlines():
            filled = re.match(r"^slot ([0-9a-f]+) ([0-9a-f]+)$", line)
            if filled:
                slot, target = int(filled.group(1), 16), int(filled.group(2), 16)
                variants[slot] = {self.member_at(target)} - {None}
        return variants


def load_segments(binary):
    """(virtual address, file offset, file size) of each loaded segment."""
    listing = subprocess.run(["readelf", "-lW", binary], capture_output=True, text=True,
                             check=True).stdout
    segments = []
    for line in listing.splitlines():
        fields = line.split()
        if fields and fields[0] == "LOAD":
            segments.append((int(fields[2], 16), int(fields[1], 16), int(fields[4], 16)))
    return segments


def file_offset(address, segments):
    for start, offset, size in segments:
        if start <= address < start + size:
            return address - start + offset
    return None


def group_name(program):
    return "vornel_" + re.sub(r"[^A-Za-z0-9]", "_", program)


def write_tracefs(name, line):
    # Unbuffered and without a seek, which tracefs refuses.
    descriptor = os.open(os.path.join(TRACEFS, name), os.O_WRONLY | os.O_APPEND)
    try:
        os.write(descriptor, line.encode())
    finally:
        os.close(descriptor)


def add_probes(programs):
    probes = {}  # (group, event) -> (program, address)
    for program in programs:
        segments = load_segments(program.binary)
        group = group_name(program.name)
        for address in program.probed + sorted(program.linkage):
            offset = file_offset(address, segments)
            if offset is None:
                continue
            event = "f%x" % address
            write_tracefs("uprobe_events",
                          "p:%s/%s %s:0x%x\n" % (group, event, program.binary, offset))
            probes[(group, event)] = (program.name, address)
    for program in programs:
        write_tracefs(os.path.join("events", group_name(program.name), "enable"), "1\n")
    return probes


def remove_probes():
    groups = [group_name(program) for program in PROGRAMS]
    for group in groups:
        enable = os.path.join("events", group, "enable")
        if os.path.exists(os.path.join(TRACEFS, enable)):
            write_tracefs(enable, "0\n")
    with open(os.path.join(TRACEFS, "uprobe_events")) as events:
        names = [line.split()[0][2:] for line in events if line.startswith("p:")]
    if all(name.split("/")[0] in groups for name in names):
        # Emptying the list is one call; removing probes one by one takes a
        # grace period each.
        os.close(os.open(os.path.join(TRACEFS, "uprobe_events"), os.O_WRONLY | os.O_TRUNC))
        return
    for name in names:
        if name.split("/")[0] in groups:
            write_tracefs("uprobe_events", "-:%s\n" % name)


def entered_functions(probes):
    """Program name -> addresses probed and entered at least once."""
    entered = {program: set() for program in PROGRAMS}
    with open(os.path.join(TRACEFS, "uprobe_profile")) as profile:
        for line in profile:
            fields = line.split()
            if len(fields) != 3 or int(fields[2]) == 0:
                continue
            for program in PROGRAMS:
                key = (group_name(program), fields[1])
                if key in probes:
                    entered[program].add(probes[key][1])
    return entered


# --- the link map -------------------------------------------------------

def is_text(output):
    # The programs may have been linked with an older list already.
    return output in (".text", ".text.hot")


MEMBER = re.compile(r"^(.*/)?([^/(]+\.a)\((.+)\)$")


def input_sections(map_file):
    """(output section, input section, address, size, archive, member,
    archive's path) of every input section the map places; outside an
    archive, member is the object file and the path None."""
    sections = []
    output = None
    pending = None
    with open(map_file) as lines:
        for line in lines:
            line = line.rstrip("\n")
            heading = re.match(r"^(\.[\w.]+)(\s+0x[0-9a-f]+\s+0x[0-9a-f]+)?\s*$", line)
            if heading:
                output = heading.group(1)
                continue
            alone = re.match(r"^ (\.\S+)\s*$", line)
            if alone:
                pending = alone.group(1)
                continue
            placed = re.match(r"^ (\.\S+)?\s+0x([0-9a-f]+)\s+0x([0-9a-f]+)\s+(\S.*)$", line)
            name = (placed.group(1) or pending) if placed else None
            pending = None
            if not placed or name is None:
                continue
            placed_in = placed.group(4).strip()
            member = MEMBER.match(placed_in)
            if member:
                sections.append((output, name, int(placed.group(2), 16), int(placed.group(3), 16),
                                 member.group(2), member.group(3),
                                 os.path.normpath((member.group(1) or "") + member.group(2))))
            else:
                sections.append((output, name, int(placed.group(2), 16), int(placed.group(3), 16),
                                 None, placed_in, None))
    return sections


@functools.lru_cache(maxsize=None)
def archive_symbols(archive_path):
    """(global read-only data symbol -> its member, member -> the symbols
    it refers to) of one archive."""
    listing = subprocess.run(["nm", "-A", archive_path], capture_output=True, text=True).stdout
    tables, references = {}, {}
    for line in listing.splitlines():
        # archive:member: [value] type name
        symbol = re.match(r"^.*?\.a:([^:]+):\s*(?:[0-9a-f]+\s+)?(\w)\s+(\S+)$", line)
        if not symbol:
            continue
        member, kind, name = symbol.groups()
        if kind == "U":
            references.setdefault(member, set()).add(name)
        elif kind == "R":
            tables[name] = member
    return tables, references


def tables_named_by(program, members):
    """The members of the same archives whose read-only tables the given
    members' code names: __sincostab, say, lives in a member of its own."""
    named = set()
    for archive, member in members:
        tables, references = archive_symbols(program.archive_paths[archive])
        named |= {(archive, tables[symbol]) for symbol in references.get(member, ())
                  if symbol in tables}
    return named


def profile_of(program, entered):
    """What the probes found, by library member and section: the members
    all of whose code is used (the resolvers, which run at start-up, and
    the variants they picked), the code sections entered, and the members
    that code lies in."""
    whole = set(program.resolvers)
    entered_sections = set()
    used = set()
    for address in entered:
        if address in program.linkage:
            chosen = program.variants.get(program.linkage[address], set())
            whole |= chosen
            used |= chosen
        elif program.section_at(address) is not None:
            section = program.section_at(address)
            entered_sections.add((section[4], section[5], section[1]))
            used.add(section[4:6])
    return {"whole": sorted(whole), "entered": sorted(entered_sections), "used": sorted(used)}


def hot_sections(program, profile):
    """The (pattern, input section) pairs of the profile's code, and of the
    tables of the members it lies in and of those they name, in the order
    the program's link map has them."""
    whole = {tuple(member) for member in profile["whole"]}
    entered = {tuple(section) for section in profile["entered"]}
    used = {tuple(member) for member in profile["used"]}
    used |= tables_named_by(program, used)
    text, data = [], []
    for output, name, _, size, archive, member, _ in program.sections:
        if size == 0:
            continue
        if archive is None:
            # The start-up files, outside any archive, run first of all.
            if is_text(output) and os.path.basename(member).startswith("crt"):
                text.append(("*" + os.path.basename(member), name))
            continue
        pattern = "*%s:%s" % (archive, member)
        if is_text(output) and ((archive, member) in whole or (archive, member, name) in entered):
            text.append((pattern, name))
        elif output in (".rodata", ".rodata.hot") and (archive, member) in used:
            data.append((pattern, name))
    return text, data


def unique(entries):
    seen = set()
    return [entry for entry in entries if not (entry in seen or seen.add(entry))]


def output_section(name, inputs, insert, preamble=()):
    """One output section of inputs, put into the default script by INSERT."""
    lines = ["SECTIONS", "{"] + ["  " + line for line in preamble]
    lines += ["  %s :" % name, "  {"] + ["    %s(%s)" % entry for entry in inputs]
    return lines + ["  }", "}", insert + ";", ""]


def write_script(text, data):
    # Library members are named as archive:member; the programs' own code
    # comes from link-time optimisation as *.ltrans.o and goes first.
    ours = "*.ltrans.o"
    lines = [
        "/* Made by link/make_hot_sections.py: the library code and tables the",
        "   programs use, placed together ahead of the rest. Do not edit. */",
    ]
    lines += output_section(".text.hot", [(ours, ".text .text.*")] + text, "INSERT BEFORE .text")
    lines += output_section(
        ".rodata.hot", [(ours, ".rodata .rodata.*")] + data, "INSERT BEFORE .rodata",
        preamble=[
            "/* Where the default script starts the read-only segment, so that",
            "   these tables are not made part of the code's. */",
            ". = ALIGN(CONSTANT (MAXPAGESIZE));",
            ". = SEGMENT_START(\"rodata-segment\", ALIGN(CONSTANT (MAXPAGESIZE)) +",
            "                  (. & (CONSTANT (MAXPAGESIZE) - 1)));",
        ])
    lines += output_section(".data.ephemeris", [("*libswe.a:*", ".data .data.*")],
                            "INSERT AFTER .data")
    with open(OUTPUT, "w") as script:
        script.write("\n".join(lines))


def probe_the_tests(programs):
    """Program name -> its profile, from the end-to-end tests."""
    for program in programs:
        program.find_probe_targets()
    remove_probes()
    probes = add_probes(programs)
    try:
        # A probe's every hit is a trap, so the programs run slower than
        # the tests' usual patience allows for.
        environment = dict(os.environ, E2E_TIMEOUT="90")
        bin_dir = os.path.join(BUILD, "bin")

        def run_test(script):
            return subprocess.run(["bash", script, bin_dir, os.path.join(BUILD, "tests")],
                                  env=environment, stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL).returncode

        scripts = [script for script in sorted(glob.glob("tests/e2e/test_*.sh"))
                   if not os.path.basename(script).startswith(RARE_PATHS)]
        with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
            for script, status in zip(scripts, pool.map(run_test, scripts)):
                print("  %s: %s" % (script, "ok" if status == 0 else "FAILED"), flush=True)
        entered = entered_functions(probes)
    finally:
        remove_probes()
    for program in programs:
        print("  %s: %d of %d probes hit" % (program.name, len(entered[program.name]),
                                             len(program.probed) + len(program.linkage)))
    return {program.name: profile_of(program, entered[program.name]) for program in programs}


def main():
    """With --again, the list is made anew from the profile the last run
    kept in build-layout/profile.json, without probing."""
    again = sys.argv[1:] == ["--again"]
    if not again and not os.path.isdir(os.path.join(TRACEFS, "events")):
        sys.exit("tracefs is not mounted at %s (and the probes need root)" % TRACEFS)
    run(["cmake", "-S", ".", "-B", BUILD, "-DVORNEL_LINK_MAPS=ON", "-DVORNEL_TESTS=ON"],
        stdout=subprocess.DEVNULL)
    run(["cmake", "--build", BUILD, "-j", str(os.cpu_count() or 2)], stdout=subprocess.DEVNULL)
    programs = [Program(name, os.path.realpath(os.path.join(BUILD, "bin", name)),
                        os.path.join(BUILD, "maps", name + ".map")) for name in PROGRAMS]
    saved = os.path.join(BUILD, "profile.json")
    if again:
        with open(saved) as file:
            profiles = json.load(file)
    else:
        profiles = probe_the_tests(programs)
        with open(saved, "w") as file:
            json.dump(profiles, file)
    # Program by program, so that what each one uses lies together; sorted
    # within each, so that a list made from programs the last list laid out
    # does not come out in another order.
    text, data = [], []
    for program in programs:
        program_text, program_data = hot_sections(program, profiles[program.name])
        text += sorted(program_text)
        data += sorted(program_data)
    write_script(unique(text), unique(data))
    print("wrote %s" % OUTPUT)


if __name__ == "__main__":
    main()
