# The name JNI looks a native method up by: "Java_", the class's full name
# (its package's dots as "_"), "_", the method. An underscore in a name part
# is written "_1". Names hold ASCII letters, digits and underscores; anything
# else leaves `out_var` empty and says why in `error_var`.
#
#   ironvale_jni_name(name error com.ironvale.game JNICallManagerJ sendToNative)
#   -> Java_com_ironvale_game_JNICallManagerJ_sendToNative
function(ironvale_jni_name out_var error_var package class method)
  set(${out_var} "" PARENT_SCOPE)
  set(${error_var} "" PARENT_SCOPE)
  if(NOT package MATCHES "^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)*$")
    set(${error_var} "the Java package \"${package}\" is not dot-separated names of letters, digits and _" PARENT_SCOPE)
    return()
  endif()
  foreach(part class method)
    if(NOT ${part} MATCHES "^[A-Za-z_][A-Za-z0-9_]*$")
      set(${error_var} "the Java ${part} name \"${${part}}\" is not letters, digits and _" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(mangled "")
  foreach(part IN ITEMS "${package}" "${class}" "${method}")
    string(REPLACE "_" "_1" part "${part}")
    string(REPLACE "." "_" part "${part}")
    string(APPEND mangled "_${part}")
  endforeach()
  set(${out_var} "Java${mangled}" PARENT_SCOPE)
endfunction()
