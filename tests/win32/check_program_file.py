"""Checks the Windows program file as the shell and the loader see it.

    check_program_file.py PROGRAM --machine i386|amd64 --icon ICON.ico --name NAME --pictures FILE...
                          [--shipped --build-paths DIR...]

Reads the PE header with pefile and walks the version record itself, so that the
order of its blocks and the terminating nulls of its strings are checked as
stored, not as a library would present them. Prints one line per check and
"N passed, M failed"; exits 1 on any failure.
"""

import argparse
import struct
import sys

import pefile

MAKER_ADDRESS = "www.varnholt.example"
MACHINES = {"i386": 0x014C, "amd64": 0x8664}
RT_ICON, RT_GROUP_ICON, RT_VERSION = 3, 14, 16
LANG_NEUTRAL = 0x0000
LANG_SPANISH_SPAIN_MODERN = 0x0C0A
# DLLs every Windows has; anything else would have to ship beside the program.
SYSTEM_DLLS = {"kernel32.dll", "user32.dll", "gdi32.dll", "ole32.dll", "oleaut32.dll", "msvcrt.dll",
               "windowscodecs.dll", "advapi32.dll", "shell32.dll", "comctl32.dll"}

passed = 0
failed = 0


def check(ok, what, details=""):
    global passed, failed
    if ok:
        passed += 1
    else:
        failed += 1
    print(f"{'ok' if ok else 'FAILED'} - {what}{': ' + str(details) if details and not ok else ''}")


def ico_image(path):
    """The one image of an .ico file, as (directory entry fields, image bytes)."""
    data = open(path, "rb").read()
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    if (reserved, kind, count) != (0, 1, 1):
        raise SystemExit(f"{path}: not an icon file with one image")
    width, height, colours, entry_reserved, planes, bitcount, size, offset = struct.unpack_from("<BBBBHHII", data, 6)
    return (width, height, colours, entry_reserved, planes, bitcount), data[offset:offset + size]


class Block:
    """One node of a version record: wLength, wValueLength, wType, szKey, Value, Children."""

    def __init__(self, data, offset):
        self.length, self.value_length, self.type = struct.unpack_from("<HHH", data, offset)
        end_of_key = offset + 6
        while data[end_of_key:end_of_key + 2] != b"\0\0":
            end_of_key += 2
        self.key = data[offset + 6:end_of_key].decode("utf-16-le")
        position = (end_of_key + 2 + 3) & ~3
        value_bytes = self.value_length * 2 if self.type == 1 else self.value_length
        self.value = data[position:position + value_bytes]
        position = (position + value_bytes + 3) & ~3
        self.children = []
        end = offset + self.length
        while position < end:
            child = Block(data, position)
            self.children.append(child)
            position = (position + child.length + 3) & ~3

    def text(self):
        return self.value.decode("utf-16-le")


def resources(pe):
    """(type, id, language, data) of every resource, in directory order."""
    found = []
    for kind in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        for entry in kind.directory.entries:
            for language in entry.directory.entries:
                rva, size = language.data.struct.OffsetToData, language.data.struct.Size
                found.append((kind.id if kind.name is None else str(kind.name),
                              entry.id if entry.name is None else str(entry.name),
                              language.id, pe.get_data(rva, size)))
    return found


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--machine", choices=sorted(MACHINES), required=True)
    parser.add_argument("--icon", required=True)
    parser.add_argument("--name", required=True)
    parser.add_argument("--pictures", nargs="+", default=[])
    parser.add_argument("--shipped", action="store_true",
                        help="a file to ship: stripped, and naming none of --build-paths")
    parser.add_argument("--build-paths", nargs="+", default=[])
    args = parser.parse_args()

    pe = pefile.PE(args.program)
    header = pe.OPTIONAL_HEADER

    check(pe.FILE_HEADER.Machine == MACHINES[args.machine], f"machine is {args.machine}", hex(pe.FILE_HEADER.Machine))
    check(header.Subsystem == pefile.SUBSYSTEM_TYPE["IMAGE_SUBSYSTEM_WINDOWS_GUI"], "GUI subsystem", header.Subsystem)
    check((header.MajorImageVersion, header.MinorImageVersion) == (1, 0), "image version 1.0",
          (header.MajorImageVersion, header.MinorImageVersion))
    imports = sorted(entry.dll.decode().lower() for entry in pe.DIRECTORY_ENTRY_IMPORT)
    check(set(imports) <= SYSTEM_DLLS, "statically linked: imports only system DLLs", imports)

    entries = resources(pe)
    check([(kind, ident, language) for kind, ident, language, _ in entries] ==
          [(RT_ICON, 30001, LANG_NEUTRAL), (RT_GROUP_ICON, 1, LANG_NEUTRAL),
           (RT_VERSION, 1, LANG_SPANISH_SPAIN_MODERN)],
          "exactly three resources: icon 30001 and icon group 1 neutral, version 1 in 0x0C0A (no manifest)",
          [(kind, ident, hex(language)) for kind, ident, language, _ in entries])
    data = {kind: blob for kind, _, _, blob in entries}

    ico_entry, image = ico_image(args.icon)
    check(data.get(RT_ICON) == image and len(image) == 744,
          "icon image 30001 is byte for byte the 744-byte image of the window icon", len(data.get(RT_ICON, b"")))
    check(ico_entry[4:6] == (0, 0), "the window icon's own directory leaves planes and bit count 0", ico_entry)
    group = data.get(RT_GROUP_ICON, b"")
    check(len(group) == 20 and struct.unpack_from("<HHH", group) == (0, 1, 1),
          "icon group: type icon, one entry", group.hex())
    if len(group) == 20:
        check(struct.unpack_from("<BBBBHHIH", group, 6) == (32, 32, 16, 0, 1, 4, 744, 30001),
              "icon group entry (32, 32, 16, 0, planes 1, bit count 4, 744 bytes, id 30001)",
              struct.unpack_from("<BBBBHHIH", group, 6))

    version = Block(data.get(RT_VERSION, b"\0" * 8), 0) if RT_VERSION in data else None
    check(version is not None and version.key == "VS_VERSION_INFO" and version.value_length == 52,
          "version record VS_VERSION_INFO with its fixed part")
    if version is None:
        return
    fixed = struct.unpack("<13I", version.value)
    expected_fixed = (0xFEEF04BD, 0x00010000, 0x00010000, 0, 0x00010000, 0, 0, 0, 4, 1, 0, 0, 0)
    names = ("signature", "structure version", "file version high", "file version low", "product version high",
             "product version low", "flags mask", "flags", "OS", "type", "subtype", "date high", "date low")
    for field, got, want in zip(names, fixed, expected_fixed):
        check(got == want, f"fixed part: {field} is {want:#x}", f"{got:#x}")

    check([child.key for child in version.children] == ["VarFileInfo", "StringFileInfo"],
          "VarFileInfo comes before StringFileInfo", [child.key for child in version.children])
    blocks = {child.key: child for child in version.children}
    var = blocks.get("VarFileInfo")
    translations = var.children if var else []
    check(len(translations) == 1 and translations[0].key == "Translation" and
          translations[0].value == struct.pack("<HH", LANG_SPANISH_SPAIN_MODERN, 1200),
          "Translation is 0x0C0A, 1200 and nothing else", [(t.key, t.value.hex()) for t in translations])

    string_info = blocks.get("StringFileInfo")
    tables = string_info.children if string_info else []
    check([table.key for table in tables] == ["0C0A04B0"], "one string table, 0C0A04B0",
          [table.key for table in tables])
    if not tables:
        return
    expected = [
        ("Comments", "Sondrik by " + MAKER_ADDRESS),
        ("CompanyName", "Varnholt"),
        ("LegalCopyright", MAKER_ADDRESS),
        ("LegalTrademarks", MAKER_ADDRESS),
        ("ProductName", "Sondrik database by " + MAKER_ADDRESS),
        ("FileVersion", "1.00"),
        ("ProductVersion", "1.00"),
        ("InternalName", args.name),
        ("OriginalFilename", args.name + ".exe"),
    ]
    strings = tables[0].children
    check([s.key for s in strings] == [key for key, _ in expected], "the nine strings in order",
          [s.key for s in strings])
    check("FileDescription" not in [s.key for s in strings], "no FileDescription")
    for key, text in expected:
        found = next((s for s in strings if s.key == key), None)
        ok = (found is not None and found.type == 1 and found.value_length == len(text) + 1 and
              found.text() == text + "\0")
        check(ok, f'{key} is "{text}" in UTF-16 with its terminating null',
              None if found is None else (found.type, found.value_length, found.text()))

    # The pictures are data of the program, not resources: each lies whole in a
    # section other than the resource section.
    rsrc = next((s for s in pe.sections if s.Name.rstrip(b"\0") == b".rsrc"), None)
    rsrc_range = (rsrc.PointerToRawData, rsrc.PointerToRawData + rsrc.SizeOfRawData) if rsrc else (0, 0)
    raw = open(args.program, "rb").read()
    outside = []
    for picture in args.pictures:
        at = raw.find(open(picture, "rb").read())
        outside.append(at >= 0 and not (rsrc_range[0] <= at < rsrc_range[1]))
    check(args.pictures and all(outside), f"all {len(args.pictures)} pictures built in as data, outside .rsrc",
          [p for p, ok in zip(args.pictures, outside) if not ok])

    if args.shipped:
        check_shipped(pe, raw, args.build_paths)


def check_shipped(pe, raw, build_paths):
    """A file handed to users carries no debugging data and no trace of the build machine."""
    debug_sections = [s.Name.rstrip(b"\0").decode(errors="replace") for s in pe.sections
                      if s.Name.startswith(b".debug") or s.Name.startswith(b"/")]
    check(not debug_sections, "no debugging sections", debug_sections)
    check(pe.FILE_HEADER.PointerToSymbolTable == 0 and pe.FILE_HEADER.NumberOfSymbols == 0,
          "no symbol table", (pe.FILE_HEADER.PointerToSymbolTable, pe.FILE_HEADER.NumberOfSymbols))
    for path in build_paths:
        path = path.rstrip("/")
        found = [encoding for encoding in ("utf-8", "utf-16-le") if path.encode(encoding) in raw]
        check(not found, f"names no build folder {path}", found)


if __name__ == "__main__":
    main()
    print(f"{passed} passed, {failed} failed")
    sys.exit(1 if failed or not passed else 0)
