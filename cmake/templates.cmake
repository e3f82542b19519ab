# The template workbooks the imports offer, written into the folder 模板文件 beside the program.
find_program(KORVEXS_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT KORVEXS_PYTHON3)
  find_program(KORVEXS_PYTHON3 python3 REQUIRED)
endif()
execute_process(COMMAND ${KORVEXS_PYTHON3} -c "import xlwt" RESULT_VARIABLE korvexs_no_xlwt OUTPUT_QUIET ERROR_QUIET)
if(korvexs_no_xlwt)
  message(FATAL_ERROR "The template workbooks need ${KORVEXS_PYTHON3} with xlwt (Debian's python3-xlwt): run scripts/deps.sh")
endif()

set(KORVEXS_TEMPLATE_DIR ${CMAKE_BINARY_DIR}/模板文件)
set(korvexs_templates)
foreach(name 商品信息导入 进货单导入 销售单导入 调拨单导入 领料单导入)
  list(APPEND korvexs_templates ${KORVEXS_TEMPLATE_DIR}/${name}.xls)
endforeach()
add_custom_command(OUTPUT ${korvexs_templates}
  COMMAND ${KORVEXS_PYTHON3} ${CMAKE_SOURCE_DIR}/scripts/make-templates.py ${KORVEXS_TEMPLATE_DIR}
  DEPENDS ${CMAKE_SOURCE_DIR}/scripts/make-templates.py
  COMMENT "Writing the template workbooks")
add_custom_target(templates ALL DEPENDS ${korvexs_templates})
