# The hardening Debian builds its own packages with (dpkg-buildflags):
# checked buffer functions and read-only, eagerly bound relocations.  Only in
# optimised builds (the checks need optimisation) and not in sanitizer or
# fuzzer builds, whose own checks the fortified functions would bypass.
if(NOT CORRCOMPARE_SANITIZE AND NOT CORRCOMPARE_FUZZ)
  set(optimised $<CONFIG:Release,RelWithDebInfo,MinSizeRel>)
  add_compile_options($<${optimised}:-U_FORTIFY_SOURCE> $<${optimised}:-D_FORTIFY_SOURCE=2>)
  add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()
