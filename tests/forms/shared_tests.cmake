# The window layer's behaviour suites that hold on every backend: written once against the
# public headers and forms_driver.h, and built into each platform's window-test program.
set(forms_shared_tests
  ${CMAKE_CURRENT_LIST_DIR}/application_loop_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/application_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/font_inheritance_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/form_activate_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/form_frame_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/form_modal_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/form_showing_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/geometry_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/label_fit_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/list_controls_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/list_index_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mask_edit_focus_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mask_edit_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/message_box_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/paint_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/process_messages_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/radio_arrow_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/radio_check_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/radio_keyboard_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/same_value_paint_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/signal_paint_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/std_controls_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tab_chain_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tab_order_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/timer_message_box_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/timer_test.cpp)
# The layer's rules that need no window, in a small program of their own on each platform (it
# needs neither the application object nor the window tests' one desktop, so its cases run in
# parallel), so that each platform's compiler and run-time library check them.
set(forms_rule_tests
  ${CMAKE_CURRENT_LIST_DIR}/app_title_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/colour_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/component_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cp1251_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/face_fallback_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/paint_pacing_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_fit_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/timer_schedule_test.cpp)
