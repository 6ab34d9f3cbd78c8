# The dependency rule between the source folders, checked on the includes:
#   cmake -DSOURCE_DIR=<tree> [-DSTAMP=<file>] -P check_layering.cmake
# Each rule names a folder and the folders it must not include from. A breach
# stops the build with the file, the line and the rule it breaks. The
# program state (ui/state/program_state.h) has one owner above the libraries:
# they take what they need as parameters and never include it; drawing takes
# everything it shows as parameters too. Dialogs are opened by the shell and
# the pages, and know neither.
set(rules
  "engine|ui/ app/ ui/state/program_state.h"
  "store|ui/ app/ tracking/ passes/ ui/state/program_state.h"
  "tracking|ui/ app/ passes/ ui/state/program_state.h"
  "passes|ui/ app/ tracking/ ui/state/program_state.h"
  "app/cli|ui/ app/orbilo/"
  "ui/state|ui/platform/ ui/draw/ ui/shell/ ui/pages/ ui/dialogs/ ui/render/ ui/desktop/"
  "ui/platform|ui/shell/ ui/pages/ ui/dialogs/ ui/render/ ui/state/ ui/desktop/"
  "ui/draw|ui/shell/ ui/pages/ ui/dialogs/ ui/render/ ui/state/ ui/desktop/"
  "ui/shell|ui/pages/ ui/render/ ui/desktop/"
  "ui/pages|ui/render/ ui/desktop/"
  "ui/dialogs|ui/shell/ ui/pages/ ui/render/ ui/desktop/"
  "ui/desktop|ui/pages/ ui/render/"
  "ui/render|ui/shell/")
# Qt stays in the user interface and the program.
set(qt_free engine store tracking passes app/cli)

set(breaches "")
foreach(rule ${rules})
  string(REPLACE "|" ";" parts "${rule}")
  list(GET parts 0 folder)
  list(GET parts 1 forbidden)
  string(REPLACE " " ";" forbidden "${forbidden}")
  file(GLOB_RECURSE files ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  foreach(path ${files})
    file(STRINGS ${path} includes REGEX "^[ \t]*#[ \t]*include")
    list(FIND qt_free ${folder} qt_index)
    foreach(line ${includes})
      foreach(prefix ${forbidden})
        if(line MATCHES "\"${prefix}")
          file(RELATIVE_PATH shown ${SOURCE_DIR} ${path})
          string(APPEND breaches "  ${shown}: ${line} (${folder} must not include ${prefix})\n")
        endif()
      endforeach()
      if(NOT qt_index EQUAL -1 AND line MATCHES "<Q")
        file(RELATIVE_PATH shown ${SOURCE_DIR} ${path})
        string(APPEND breaches "  ${shown}: ${line} (${folder} must not use Qt)\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(breaches)
  message(FATAL_ERROR "Includes that break the layering:\n${breaches}")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
