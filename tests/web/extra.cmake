# The key names' mapping is built natively from its source (the web backend itself
# needs Emscripten); the page is tested in Chromium when web/build.sh has built it
# into <build>/web/page (the tests of the built page have the label "page"); where it cannot run a test fails under CI (CI=true) and is skipped elsewhere.
target_sources(test_web PRIVATE ${CMAKE_SOURCE_DIR}/platform/web/key_values.cpp)

find_program(LAVOREL_NODE node)
if(NOT LAVOREL_BROWSER_TESTS)
  # A build without the page (the Debian package's): the page's tests are not part of it.
elseif(LAVOREL_NODE)
  add_test(NAME web_page_in_chromium
    COMMAND ${LAVOREL_NODE} ${CMAKE_CURRENT_LIST_DIR}/page.test.mjs)
  set_tests_properties(web_page_in_chromium PROPERTIES
    LABELS page
    SKIP_RETURN_CODE 77
    TIMEOUT 300
    ENVIRONMENT "LAVOREL_WEB_PAGE=${CMAKE_BINARY_DIR}/web/page;LAVOREL_HEADLESS=$<TARGET_FILE:lavorel-headless>")
  # Touch, on-screen keys, the words, reading aloud, one scene by address, offline.
  add_test(NAME web_page_in_a_classroom
    COMMAND ${LAVOREL_NODE} ${CMAKE_CURRENT_LIST_DIR}/classroom.test.mjs)
  # Half a minute of the page in Chromium with touch, screen-reader words and speech: outside the
  # quick loop (ctest -LE slow).
  set_tests_properties(web_page_in_a_classroom PROPERTIES
    SKIP_RETURN_CODE 77
    TIMEOUT 300
    LABELS "slow;page"
    ENVIRONMENT "LAVOREL_WEB_PAGE=${CMAKE_BINARY_DIR}/web/page")
  # The page in French: ?lang=fr, a French browser, French speech, O for yes.
  add_test(NAME web_page_in_french
    COMMAND ${LAVOREL_NODE} ${CMAKE_CURRENT_LIST_DIR}/french.test.mjs)
  set_tests_properties(web_page_in_french PROPERTIES
    LABELS page
    SKIP_RETURN_CODE 77
    TIMEOUT 300
    ENVIRONMENT "LAVOREL_WEB_PAGE=${CMAKE_BINARY_DIR}/web/page")
  # Two builds one after the other: each file once on a first visit, the last whole build
  # at once while the next is held back or cut off, the next on the visit after. It fails,
  # never skips, where the page or the browser is missing.
  add_test(NAME web_page_two_builds
    COMMAND ${LAVOREL_NODE} --test ${CMAKE_CURRENT_LIST_DIR}/two_builds.test.mjs)
  set_tests_properties(web_page_two_builds PROPERTIES
    TIMEOUT 300
    LABELS page
    ENVIRONMENT "LAVOREL_WEB_PAGE=${CMAKE_BINARY_DIR}/web/page")
  # Every device from a 320-pixel phone to a desktop, the keyboard alone, Exit's question, read aloud
  # that cannot speak, hostile addresses: most of a minute, outside the quick loop. It fails, never
  # skips, where the page or the browser is missing.
  add_test(NAME web_page_on_every_device
    COMMAND ${LAVOREL_NODE} ${CMAKE_CURRENT_LIST_DIR}/devices.test.mjs)
  set_tests_properties(web_page_on_every_device PROPERTIES
    TIMEOUT 300
    LABELS "slow;page"
    ENVIRONMENT "LAVOREL_WEB_PAGE=${CMAKE_BINARY_DIR}/web/page")
  # axe-core's WCAG 2.0 and 2.1 A and AA rules and best practices over the page and the list of
  # scenes; it fails, never skips, where the page, the browser or axe-core is missing.
  add_test(NAME web_page_accessibility_audit
    COMMAND ${LAVOREL_NODE} ${CMAKE_CURRENT_LIST_DIR}/audit.test.mjs)
  set_tests_properties(web_page_accessibility_audit PROPERTIES
    LABELS page
    TIMEOUT 300
    ENVIRONMENT "LAVOREL_WEB_PAGE=${CMAKE_BINARY_DIR}/web/page")
  # The page's own words, as the native build writes them from po/, cover every word the page shows.
  add_test(NAME web_page_words
    COMMAND ${LAVOREL_NODE} --test ${CMAKE_CURRENT_LIST_DIR}/page_words.test.mjs)
  set_tests_properties(web_page_words PROPERTIES
    TIMEOUT 60
    ENVIRONMENT "LAVOREL_PAGE_WORDS=${CMAKE_BINARY_DIR}/generated/web/page_words.js")
  # CI never passes on a skip: the browser tests without Chromium, the stand-ins without node
  # and the check of a whole ctest run.
  add_test(NAME ci_never_passes_on_a_skip
    COMMAND ${LAVOREL_NODE} --test ${CMAKE_CURRENT_LIST_DIR}/ci_rule.test.mjs)
  set_tests_properties(ci_never_passes_on_a_skip PROPERTIES
    TIMEOUT 120
    ENVIRONMENT "LAVOREL_CMAKE_COMMAND=${CMAKE_COMMAND}")
  # The page and learning platforms: no SCORM call outside one, a refusing one, the teacher's page printed.
  add_test(NAME web_page_and_learning_platforms
    COMMAND ${LAVOREL_NODE} --test ${CMAKE_CURRENT_LIST_DIR}/platform_page.test.mjs)
  set_tests_properties(web_page_and_learning_platforms PROPERTIES
    TIMEOUT 300
    LABELS page
    ENVIRONMENT "LAVOREL_WEB_PAGE=${CMAKE_BINARY_DIR}/web/page;LAVOREL_HEADLESS=$<TARGET_FILE:lavorel-headless>")
  # Whole lessons in both SCORM packages under scorm-again, at the lesson's own pace: about three
  # minutes, all at once, outside the quick loop (ctest -LE slow).
  add_test(NAME web_lessons_in_learning_platforms
    COMMAND ${LAVOREL_NODE} --test ${CMAKE_CURRENT_LIST_DIR}/platform_lessons.test.mjs)
  set_tests_properties(web_lessons_in_learning_platforms PROPERTIES
    TIMEOUT 600
    LABELS "slow;page"
    ENVIRONMENT "LAVOREL_WEB_PAGE=${CMAKE_BINARY_DIR}/web/page;LAVOREL_HEADLESS=$<TARGET_FILE:lavorel-headless>")
  # The page's server and its compressed copies, on a folder of the test's own. About 7 s, 5 of
  # them the wait for a silent client's drop; 18 s at load 50 and up to 33 s at load 120, most of
  # it six interpreters starting: room for more than three times that.
  add_test(NAME web_server_compression
    COMMAND ${LAVOREL_NODE} --test ${CMAKE_CURRENT_LIST_DIR}/serve.test.mjs)
  set_tests_properties(web_server_compression PROPERTIES TIMEOUT 120)
else()
  # Without node the browser tests cannot run: they fail under CI and are skipped elsewhere.
  foreach(name web_page_in_chromium web_page_in_a_classroom web_page_in_french ci_never_passes_on_a_skip)
    add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} "-Dreason=node is not installed"
      -P ${CMAKE_CURRENT_LIST_DIR}/cannot_run.cmake)
    set_tests_properties(${name} PROPERTIES SKIP_REGULAR_EXPRESSION "skipped: ")
  endforeach()
  # These cannot run without node, so they fail.
  foreach(name web_page_and_learning_platforms web_lessons_in_learning_platforms)
    add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} -E false)
  endforeach()
  add_test(NAME web_page_on_every_device COMMAND ${CMAKE_COMMAND} -E false)
  add_test(NAME web_page_accessibility_audit COMMAND ${CMAKE_COMMAND} -E false)
  add_test(NAME web_page_words COMMAND ${CMAKE_COMMAND} -E false)
endif()
add_dependencies(test_web lavorel-headless)

# The two SCORM packages web/build.sh makes beside the page (none where the page is not built).
if(LAVOREL_BROWSER_TESTS)
  find_package(Python3 COMPONENTS Interpreter)
  add_test(NAME web_scorm_packages COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/scorm_package_test.py)
  # 1 to 12 s under load; the limit makes a hang fail with its name instead of holding the run.
  set_tests_properties(web_scorm_packages PROPERTIES
    LABELS page
    TIMEOUT 120
    ENVIRONMENT "LAVOREL_WEB_BUILD=${CMAKE_BINARY_DIR}/web")
endif()
