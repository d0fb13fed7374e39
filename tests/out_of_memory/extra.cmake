# The sweep fails allocations through tests/support's operator new.
target_link_libraries(test_out_of_memory PRIVATE lavorel_test_heap)
# The sweeps run the lesson once per allocation.
set(long_tests ON)
