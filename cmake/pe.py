# SPDX-FileCopyrightText: The Fokus contributors
# SPDX-License-Identifier: GPL-3.0-or-later

"""A 64-bit Windows program's headers, as far as the build and its tests read them: the
sections, the import directory, the checksum. Used by pe-writable-idata and the Windows tests."""

import struct
import sys
from dataclasses import dataclass

IMAGE_SCN_MEM_WRITE = 0x80000000


@dataclass
class Section:
    name: bytes
    rva: int
    size: int  # in memory or in the file, whichever is larger
    raw: int  # where it starts in the file
    header: int  # where its header is in the file
    flags: int


class Image:
    """The bytes of a 64-bit PE image, read whole; data may be changed in place."""

    def __init__(self, path):
        with open(path, "rb") as file:
            self.data = bytearray(file.read())
        try:
            pe = struct.unpack_from("<I", self.data, 0x3C)[0]
            if self.data[pe : pe + 4] != b"PE\0\0":
                sys.exit(f"{path} is no Windows program")
            count, optional_size = struct.unpack_from("<H12xH", self.data, pe + 6)
            optional = pe + 24
            if struct.unpack_from("<H", self.data, optional)[0] != 0x20B:
                sys.exit(f"{path} is no 64-bit Windows program")
            self.checksum_offset = optional + 64
            self.import_rva = struct.unpack_from("<I", self.data, optional + 112 + 8)[0]
            self.sections = []
            for index in range(count):
                header = optional + optional_size + 40 * index
                virtual_size, rva, raw_size, raw = struct.unpack_from("<IIII", self.data, header + 8)
                flags = struct.unpack_from("<I", self.data, header + 36)[0]
                name = bytes(self.data[header : header + 8]).rstrip(b"\0")
                self.sections.append(Section(name, rva, max(virtual_size, raw_size), raw, header, flags))
        except struct.error:
            sys.exit(f"{path} is cut short: its headers end early")

    def section(self, name):
        return next((section for section in self.sections if section.name == name), None)

    def set_flags(self, section, flags):
        struct.pack_into("<I", self.data, section.header + 36, flags)
        section.flags = flags

    def offset(self, rva):
        """Where in the file an address of the loaded image is, or None."""
        for section in self.sections:
            if rva and section.rva <= rva < section.rva + section.size:
                return section.raw + rva - section.rva
        return None

    def string(self, rva):
        at = self.offset(rva)
        return None if at is None else bytes(self.data[at : at + 256].split(b"\0")[0])

    def import_names(self, table_rva):
        """The function names of an import name table (64-bit thunks); ordinals left out."""
        names, at = [], self.offset(table_rva)
        while at is not None:
            thunk = struct.unpack_from("<Q", self.data, at)[0]
            if not thunk:
                break
            if not thunk >> 63:  # by name: a hint, then the name
                names.append(self.string((thunk & 0x7FFFFFFF) + 2).decode())
            at += 8
        return names

    def checksum(self):
        """The PE checksum: the image's 16-bit words summed with their carries folded in,
        its own field counted as zero, plus the image's length."""
        padded = self.data + b"\0" * (len(self.data) % 2)
        words = struct.unpack(f"<{len(padded) // 2}H", padded)
        total = sum(words) - sum(struct.unpack_from("<2H", self.data, self.checksum_offset))
        while total >> 16:
            total = (total & 0xFFFF) + (total >> 16)
        return total + len(self.data)

    def update_checksum(self):
        struct.pack_into("<I", self.data, self.checksum_offset, self.checksum())
