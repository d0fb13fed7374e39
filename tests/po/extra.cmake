# The catalogue tests run the build's own catalogue compiler on a fixture.
add_dependencies(test_po lavorel-po-table)
target_compile_definitions(test_po_objects PRIVATE LAVOREL_PO_TABLE="$<TARGET_FILE:lavorel-po-table>")
