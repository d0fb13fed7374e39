#!/usr/bin/env python3
"""Packs the built page as a SCORM package for a learning platform: imsmanifest.xml and the page's files.

    scorm_package.py 1.2|2004 PAGE_DIR OUT.zip FILE...

One organization, one item, one SCO launched at index.html; every FILE (a
path inside PAGE_DIR) is listed in the manifest and packed. The zip is the
same, byte for byte, from the same files: its entries are sorted and dated
by the fixed date below.
"""
import os
import sys
import zipfile
from xml.sax.saxutils import quoteattr

TITLE = "La Vorel"
LANGUAGES = ("en", "fr")
ZIP_DATE = (2000, 1, 1, 0, 0, 0)

# What differs between the versions: the namespaces, the metadata's version, the SCO's attribute.
VERSIONS = {
    "1.2": {
        "identifier": "org.example.lavorel.scorm12",
        "namespaces": {
            "": "http://www.imsproject.org/xsd/imscp_rootv1p1p2",
            "adlcp": "http://www.adlnet.org/xsd/adlcp_rootv1p2",
            "imsmd": "http://www.imsglobal.org/xsd/imsmd_rootv1p2p1",
        },
        "schemaversion": "1.2",
        "sco": 'adlcp:scormtype="sco"',
        "lom": lambda: (
            "    <imsmd:lom>\n"
            "      <imsmd:general>\n"
            f'        <imsmd:title><imsmd:langstring xml:lang="en">{TITLE}</imsmd:langstring></imsmd:title>\n'
            + "".join(f"        <imsmd:language>{lang}</imsmd:language>\n" for lang in LANGUAGES)
            + "      </imsmd:general>\n"
            "    </imsmd:lom>\n"),
    },
    "2004": {
        "identifier": "org.example.lavorel.scorm2004",
        "namespaces": {
            "": "http://www.imsglobal.org/xsd/imscp_v1p1",
            "adlcp": "http://www.adlnet.org/xsd/adlcp_v1p3",
            "adlseq": "http://www.adlnet.org/xsd/adlseq_v1p3",
            "adlnav": "http://www.adlnet.org/xsd/adlnav_v1p3",
            "imsss": "http://www.imsglobal.org/xsd/imsss",
            "lom": "http://ltsc.ieee.org/xsd/LOM",
        },
        "schemaversion": "2004 4th Edition",
        "sco": 'adlcp:scormType="sco"',
        "lom": lambda: (
            "    <lom:lom>\n"
            "      <lom:general>\n"
            f'        <lom:title><lom:string language="en">{TITLE}</lom:string></lom:title>\n'
            + "".join(f"        <lom:language>{lang}</lom:language>\n" for lang in LANGUAGES)
            + "      </lom:general>\n"
            "    </lom:lom>\n"),
    },
}


def manifest(version, files):
    v = VERSIONS[version]
    namespaces = "".join(
        f"\n          xmlns{':' + prefix if prefix else ''}={quoteattr(uri)}" for prefix, uri in v["namespaces"].items())
    listed = "".join(f"      <file href={quoteattr(name)}/>\n" for name in files)
    return (
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        f'<manifest identifier="{v["identifier"]}" version="1.0"{namespaces}>\n'
        "  <metadata>\n"
        "    <schema>ADL SCORM</schema>\n"
        f"    <schemaversion>{v['schemaversion']}</schemaversion>\n"
        + v["lom"]() +
        "  </metadata>\n"
        '  <organizations default="lavorel">\n'
        '    <organization identifier="lavorel">\n'
        f"      <title>{TITLE}</title>\n"
        '      <item identifier="lesson" identifierref="lesson_sco">\n'
        f"        <title>{TITLE}</title>\n"
        "      </item>\n"
        "    </organization>\n"
        "  </organizations>\n"
        "  <resources>\n"
        f'    <resource identifier="lesson_sco" type="webcontent" {v["sco"]} href="index.html">\n'
        + listed +
        "    </resource>\n"
        "  </resources>\n"
        "</manifest>\n")


def write_entry(archive, name, data):
    entry = zipfile.ZipInfo(name, ZIP_DATE)
    entry.compress_type = zipfile.ZIP_DEFLATED
    entry.external_attr = 0o644 << 16
    archive.writestr(entry, data)


def main(argv):
    if len(argv) < 5 or argv[1] not in VERSIONS:
        sys.exit(f"usage: {argv[0]} {'|'.join(VERSIONS)} PAGE_DIR OUT.zip FILE...")
    version, page_dir, out = argv[1], argv[2], argv[3]
    files = sorted(set(argv[4:]))
    if "index.html" not in files:
        sys.exit(f"{argv[0]}: the package's files must include index.html")
    partial = out + ".partial"
    with zipfile.ZipFile(partial, "w") as archive:
        write_entry(archive, "imsmanifest.xml", manifest(version, files))
        for name in files:
            with open(os.path.join(page_dir, name), "rb") as source:
                write_entry(archive, name, source.read())
    os.replace(partial, out)


if __name__ == "__main__":
    main(sys.argv)
