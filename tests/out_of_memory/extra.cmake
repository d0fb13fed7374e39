# The sweep fails allocations through tests/support's operator new.
target_link_libraries(test_out_of_memory PRIVATE lavorel_test_heap)
