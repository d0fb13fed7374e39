#!/usr/bin/env python3
"""The page's two SCORM packages as a learning platform reads them: a well-formed imsmanifest.xml at the top
of each zip, one organization, one item, one SCO launched at index.html, titled "La Vorel", in the
lesson's languages, and listing exactly the files of its zip, the page's service worker left out.

    LAVOREL_WEB_BUILD=<build>/web python3 scorm_package_test.py
"""
import os
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree
import zipfile

WEB_BUILD = os.environ.get("LAVOREL_WEB_BUILD", "")
SOURCE_ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# version: zip, the manifest's namespaces (content packaging, ADL's), the metadata's version, the SCO attribute.
PACKAGES = {
    "1.2": ("lavorel-scorm12.zip", "http://www.imsproject.org/xsd/imscp_rootv1p1p2",
            "http://www.adlnet.org/xsd/adlcp_rootv1p2", "1.2", "scormtype"),
    "2004": ("lavorel-scorm2004.zip", "http://www.imsglobal.org/xsd/imscp_v1p1",
             "http://www.adlnet.org/xsd/adlcp_v1p3", "2004 4th Edition", "scormType"),
}


def page_files():
    """Every file of the built page but its service worker and the server's compressed copies and their sums."""
    return {name for name in os.listdir(os.path.join(WEB_BUILD, "page"))
            if not name.startswith("service_worker") and not name.endswith((".br", ".gz", ".sha256"))}


class ScormPackages(unittest.TestCase):
    def test_each_manifest_describes_its_zip(self):
        for version, (zip_name, cp, adlcp, schemaversion, sco_attribute) in PACKAGES.items():
            with self.subTest(version=version), zipfile.ZipFile(os.path.join(WEB_BUILD, zip_name)) as archive:
                names = archive.namelist()
                self.assertEqual(names[0], "imsmanifest.xml")
                self.assertEqual(len(names), len(set(names)))
                manifest = ElementTree.fromstring(archive.read("imsmanifest.xml"))  # raises if not well-formed
                ns = {"cp": cp}
                self.assertEqual(manifest.tag, f"{{{cp}}}manifest")
                self.assertEqual(manifest.findtext("cp:metadata/cp:schema", namespaces=ns), "ADL SCORM")
                self.assertEqual(manifest.findtext("cp:metadata/cp:schemaversion", namespaces=ns), schemaversion)
                languages = [e.text for e in manifest.iter() if e.tag.endswith("}language")]
                self.assertEqual(languages, ["en", "fr"])

                organizations = manifest.findall("cp:organizations/cp:organization", ns)
                self.assertEqual(len(organizations), 1)
                self.assertEqual(manifest.find("cp:organizations", ns).get("default"), organizations[0].get("identifier"))
                self.assertEqual(organizations[0].findtext("cp:title", namespaces=ns), "La Vorel")
                items = organizations[0].findall(".//cp:item", ns)
                self.assertEqual(len(items), 1)
                self.assertEqual(items[0].findtext("cp:title", namespaces=ns), "La Vorel")

                resources = manifest.findall("cp:resources/cp:resource", ns)
                self.assertEqual(len(resources), 1)
                sco = resources[0]
                self.assertEqual(items[0].get("identifierref"), sco.get("identifier"))
                self.assertEqual(sco.get(f"{{{adlcp}}}{sco_attribute}"), "sco")
                self.assertEqual(sco.get("type"), "webcontent")
                self.assertEqual(sco.get("href"), "index.html")

                listed = [f.get("href") for f in sco.findall("cp:file", ns)]
                self.assertEqual(sorted(listed), sorted(names[1:]), "the manifest lists exactly the zip's files")
                self.assertEqual(set(listed), page_files())
                self.assertFalse(any("service_worker" in name or name.endswith((".br", ".gz")) for name in names))

    def test_packed_files_are_the_built_pages(self):
        for version, (zip_name, *_rest) in PACKAGES.items():
            with self.subTest(version=version), zipfile.ZipFile(os.path.join(WEB_BUILD, zip_name)) as archive:
                for name in archive.namelist()[1:]:
                    with open(os.path.join(WEB_BUILD, "page", name), "rb") as built:
                        self.assertEqual(archive.read(name), built.read(), name)

    def test_the_same_files_make_the_same_zip(self):
        packer = os.path.join(SOURCE_ROOT, "web", "scorm_package.py")
        page = os.path.join(WEB_BUILD, "page")
        with tempfile.TemporaryDirectory() as folder:
            made = []
            for attempt in range(2):
                out = os.path.join(folder, f"{attempt}.zip")
                subprocess.run([sys.executable, packer, "2004", page, out, "scenes.js", "index.html"], check=True)
                with open(out, "rb") as zip_file:
                    made.append(zip_file.read())
            self.assertEqual(made[0], made[1])
            refused = subprocess.run([sys.executable, packer, "2004", page, os.path.join(folder, "x.zip"), "scenes.js"],
                                     capture_output=True, text=True)
            self.assertNotEqual(refused.returncode, 0)
            self.assertIn("index.html", refused.stderr)
            self.assertFalse(os.path.exists(os.path.join(folder, "x.zip")))


if __name__ == "__main__":
    # Never skipped: without the built packages the test fails.
    for zip_name, *_rest in PACKAGES.values():
        if not os.path.isfile(os.path.join(WEB_BUILD, zip_name)):
            sys.exit(f"cannot run: no {zip_name} in \"{WEB_BUILD}\" (web/build.sh makes it)")
    unittest.main()
