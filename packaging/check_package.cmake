# Run by cpack before it packs: a Debian package links the system's ncurses, never a copy.
if(CPACK_ZELO_TINFO_INSIDE)
  message(FATAL_ERROR "This release build carries its own copy of libtinfo; configure the "
                      "package's build with -DZELO_STATIC_TINFO=OFF.")
endif()
