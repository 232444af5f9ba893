# Each route program's options are defined once, in src/<folder>/options.txt
# (the file says its form).  When the build is configured, each definition
# gives
#   - generated/<folder>/option_texts.hpp: the options' names, values and
#     help, which --help shows (cli/option_text.hpp);
#   - the roff of the OPTIONS section of the program's manual page, in
#     vantorel_<folder>_options_roff, for cmake/install.cmake.

# The roff of `text`, plain text on one line of its own.
function(vantorel_roff_text text out)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  if(text MATCHES "^[.']")
    set(text "\\&${text}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The manual page's tag for NAMES and VALUE: ".BI \-\-units " UNIT"".
function(vantorel_roff_tag names value out)
  string(REPLACE "," ", " shown "${names}")
  vantorel_roff_text("${shown}" shown)
  if(NOT names MATCHES "^-")
    set(${out} ".I ${shown}" PARENT_SCOPE)
  elseif(value STREQUAL "")
    set(${out} ".B \"${shown}\"" PARENT_SCOPE)
  else()
    vantorel_roff_text("${value}" value)
    set(${out} ".BI \"${shown}\" \" ${value}\"" PARENT_SCOPE)
  endif()
endfunction()

function(vantorel_option_texts folder)
  set(definition ${PROJECT_SOURCE_DIR}/src/${folder}/options.txt)
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
               ${definition})
  file(READ ${definition} content)
  set(header "// Made from src/${folder}/options.txt by cmake/option_texts.cmake: edit that file.
#pragma once

#include \"cli/option_text.hpp\"

namespace vantorel::${folder} {

inline constexpr cli::OptionText kOptionTexts[] = {
")
  set(roff "")
  # What the line read is: "head" (an option's names), "help" (its help
  # line, next) or "more" (its roff).
  set(expect "head")
  set(number 0)
  while(NOT content STREQUAL "")
    string(FIND "${content}" "\n" end)
    if(end EQUAL -1)
      set(line "${content}")
      set(content "")
    else()
      string(SUBSTRING "${content}" 0 ${end} line)
      math(EXPR end "${end} + 1")
      string(SUBSTRING "${content}" ${end} -1 content)
    endif()
    math(EXPR number "${number} + 1")
    if(line MATCHES "^#")
      continue()
    endif()
    if(line MATCHES "^:: ")
      if(expect STREQUAL "help")
        message(FATAL_ERROR "${definition}:${number}: the option before has no help line")
      endif()
      if(NOT line MATCHES "^:: ([^ ]+)( ([^ ]+))?$")
        message(FATAL_ERROR "${definition}:${number}: not \":: NAMES [VALUE]\"")
      endif()
      set(names "${CMAKE_MATCH_1}")
      set(value "${CMAKE_MATCH_3}")
      vantorel_roff_tag("${names}" "${value}" tag)
      string(APPEND roff ".TP\n${tag}\n")
      set(expect "help")
    elseif(expect STREQUAL "help")
      if(line STREQUAL "" OR line MATCHES "[)]~\"")
        message(FATAL_ERROR "${definition}:${number}: not a help line")
      endif()
      string(APPEND header "    {R\"~(${names})~\", R\"~(${value})~\", R\"~(${line})~\"},\n")
      # The manual's sentence ends where --help's line needs no stop.
      if(NOT line MATCHES "[.:;!?]$")
        string(APPEND line ".")
      endif()
      vantorel_roff_text("${line}" line)
      string(APPEND roff "${line}\n")
      set(expect "more")
    elseif(expect STREQUAL "more")
      if(NOT line STREQUAL "")
        string(APPEND roff "${line}\n")
      endif()
    elseif(NOT line STREQUAL "")
      message(FATAL_ERROR "${definition}:${number}: text before the first option")
    endif()
  endwhile()
  if(expect STREQUAL "help")
    message(FATAL_ERROR "${definition}: the last option has no help line")
  endif()
  string(APPEND header "};\n\n}  // namespace vantorel::${folder}\n")
  # Written only when it changes, so that nothing is built again for nothing.
  set(made ${PROJECT_BINARY_DIR}/generated/${folder}/option_texts.hpp)
  file(WRITE ${made}.new "${header}")
  configure_file(${made}.new ${made} COPYONLY)
  string(REGEX REPLACE "\n$" "" roff "${roff}")
  set(vantorel_${folder}_options_roff "${roff}" PARENT_SCOPE)
endfunction()

vantorel_option_texts(legs)
vantorel_option_texts(navlog)
