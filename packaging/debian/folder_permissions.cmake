# SPDX-License-Identifier: GPL-3.0-or-later
# Run by cpack once it has staged the package's files: gives every staged folder 755, as Debian
# wants, whatever umask the folders were made under (the files' own permissions are set by the
# install rules), so that the package is the same bytes whoever builds it.
cmake_minimum_required(VERSION 3.25)
file(GLOB_RECURSE entries LIST_DIRECTORIES TRUE "${CPACK_TEMPORARY_DIRECTORY}/*")
set(folders)
foreach(entry IN LISTS entries)
  if(IS_DIRECTORY "${entry}" AND NOT IS_SYMLINK "${entry}")
    list(APPEND folders "${entry}")
  endif()
endforeach()
if(folders)
  file(CHMOD ${folders} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
       GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endif()
