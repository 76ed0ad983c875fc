# The window layer's behaviour suites that hold on every backend: written once against the
# public headers and forms_driver.h, and built into each platform's window-test program.
set(forms_shared_tests
  ${CMAKE_CURRENT_LIST_DIR}/application_loop_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/form_showing_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/font_inheritance_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/list_index_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mask_edit_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/message_box_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/radio_arrow_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/radio_check_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/signal_paint_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tab_chain_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/timer_test.cpp)
