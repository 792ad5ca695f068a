# Test files compiled together, a group per line (see qv_compile_together in CMakeLists.txt).
# A file left out defines a helper that another file of its program defines too.
qv_compile_together(test_checkops
  checkops/test_move_check.cpp checkops/test_split_check.cpp checkops/test_combine_transfer.cpp checkops/test_check_lists.cpp checkops/test_check_money.cpp)
qv_compile_together(test_comms comms/test_mail.cpp comms/test_smtp.cpp comms/test_curl_loader.cpp)
qv_compile_together(test_core_records
  core/test_recordsource.cpp core/test_buttonbar.cpp core/test_maintenance.cpp)
qv_compile_together(test_core_settings
  core/test_settings.cpp core/test_langtext.cpp core/test_mealperiod.cpp core/test_startup.cpp core/test_general.cpp core/test_shown_times.cpp)
qv_compile_together(test_core
  core/test_vbfunctions.cpp core/test_values.cpp core/test_db.cpp core/test_bas_common.cpp core/test_moddbrtn.cpp core/test_sqlconv.cpp core/test_connections.cpp core/test_schema.cpp)
qv_compile_together(test_customers customers/test_customers.cpp customers/test_custhistory.cpp)
qv_compile_together(test_floorplan
  floorplan/test_layout_calc.cpp floorplan/test_button_rules.cpp floorplan/test_readers.cpp floorplan/test_layout_logic.cpp floorplan/test_time_grid.cpp floorplan/test_chooser.cpp floorplan/test_table_actions.cpp floorplan/test_info_panel.cpp)
qv_compile_together(test_floorsetup
  floorsetup/test_tables.cpp floorsetup/test_floor_plans.cpp floorsetup/test_layout.cpp floorsetup/test_canvas_calc.cpp)
qv_compile_together(test_hoststand hoststand/test_greeting.cpp hoststand/test_dialogs_logic.cpp)
qv_compile_together(test_inventory inventory/test_items.cpp inventory/test_orders.cpp)
qv_compile_together(test_kitchen kitchen/test_kitchen_list.cpp kitchen/test_kitchen_display.cpp)
qv_compile_together(test_menu
  menu/test_login.cpp menu/test_rights.cpp menu/test_clock.cpp menu/test_cashregister.cpp menu/test_broadcast.cpp menu/test_dblocation.cpp menu/test_menu_dispatch.cpp menu/test_menu_tree.cpp)
qv_compile_together(test_menu
  menu/test_prechecks.cpp menu/test_dinein.cpp menu/test_dayclose.cpp menu/test_registerfunctions.cpp)
qv_compile_together(test_menu_ui
  menu/ui/test_delivered_round.cpp menu/ui/test_dialogs.cpp menu/ui/test_home_page.cpp menu/ui/test_sysmenu.cpp)
qv_compile_together(test_menuitems
  menuitems/test_fooditems.cpp menuitems/test_modifiers.cpp menuitems/test_mealperiods.cpp menuitems/test_menu_price.cpp menuitems/test_category_browse.cpp)
qv_compile_together(test_orders
  orders/test_order_entry.cpp orders/test_order_lines.cpp orders/test_order_screen.cpp orders/test_order_functions.cpp orders/test_menu_design.cpp)
qv_compile_together(test_payment
  payment/test_settlement.cpp payment/test_quick_cash.cpp payment/test_amount_pad.cpp payment/test_billing.cpp payment/test_payment_void.cpp payment/test_pads_requests.cpp)
qv_compile_together(test_printing
  printing/test_output.cpp printing/test_print_jobs.cpp printing/test_check_printouts.cpp printing/test_tickets.cpp printing/test_layouts.cpp printing/test_mntprinter.cpp printing/test_preview.cpp)
qv_compile_together(test_reffiles
  reffiles/test_reffiles.cpp reffiles/test_charges.cpp reffiles/test_formula_editor.cpp)
qv_compile_together(test_reportlib
  reportlib/test_catalogue.cpp reportlib/test_criteria.cpp reportlib/test_engine.cpp reportlib/test_report_runs.cpp)
qv_compile_together(test_reservations
  reservations/test_timelist.cpp reservations/test_booking_form.cpp reservations/test_booking_history.cpp reservations/test_reservation_manager.cpp reservations/test_reservation_settings.cpp)
qv_compile_together(test_rules
  rules/test_formula_eval.cpp rules/test_checks.cpp rules/test_checklines.cpp rules/test_formulas.cpp rules/test_voids.cpp rules/test_stock.cpp rules/test_ordermenus.cpp)
qv_compile_together(test_rules
  rules/test_kitchen_progress.cpp rules/test_concurrent_writes.cpp rules/test_itempress.cpp)
qv_compile_together(test_data_maintenance
  settings/test_data_maintenance.cpp settings/test_initial_setup.cpp settings/test_csv.cpp settings/test_data_import.cpp)
qv_compile_together(test_settings_logic
  settings/test_system_settings.cpp settings/test_workstation_settings.cpp settings/test_inet_settings.cpp)
qv_compile_together(test_staff
  staff/test_staff.cpp staff/test_connections.cpp staff/test_timecards.cpp staff/test_guards.cpp staff/test_employee_screen.cpp staff/test_logingroup_screen.cpp)
qv_compile_together(test_tables
  tables/test_pickers.cpp tables/test_flags.cpp tables/test_change_table.cpp tables/test_table_info.cpp)
qv_compile_together(test_utilities_ui utilities/ui/test_linguor.cpp utilities/ui/test_convira.cpp)
qv_compile_together(test_waitinglist
  waitinglist/test_waitinglist_logic.cpp waitinglist/test_walkin_logic.cpp waitinglist/test_waitinglist_board.cpp)
qv_compile_together(test_waitinglist_ui
  waitinglist/ui/test_waitinglist_forms.cpp waitinglist/ui/test_walkin_forms.cpp waitinglist/ui/test_waitinglist_board_forms.cpp)
