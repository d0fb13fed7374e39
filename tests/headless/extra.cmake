# The runner tests start the built lavorel-headless, so it must be built first.
add_dependencies(test_headless lavorel-headless)
