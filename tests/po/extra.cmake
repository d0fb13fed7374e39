# The catalogue tests run the build's own catalogue compiler on a fixture, and compare po/ with
# the build's own template of the sources' texts.
add_dependencies(test_po lavorel-po-table lavorel_catalogue)
target_compile_definitions(test_po_objects PRIVATE LAVOREL_PO_TABLE="$<TARGET_FILE:lavorel-po-table>"
  LAVOREL_POT="${LAVOREL_POT}")
