# One interface target that every library and program of the project links:
# language level, warnings and the compile definitions shared by all code.
add_library(zu_config INTERFACE)
target_compile_features(zu_config INTERFACE cxx_std_20)
target_compile_options(zu_config INTERFACE -Wall -Wextra)
if(ZU_WERROR)
  target_compile_options(zu_config INTERFACE -Werror)
endif()
if(ZU_SANITIZE)
  target_compile_options(zu_config INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer)
  target_link_options(zu_config INTERFACE -fsanitize=address,undefined)
endif()
# Japanese literals must be explicit UTF-8 (QStringLiteral / QString::fromUtf8).
target_compile_definitions(zu_config INTERFACE QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII)
target_include_directories(zu_config INTERFACE ${PROJECT_SOURCE_DIR}/src)
if(ZU_LINE_TABLES_ONLY)
  # Comes after the build type's -g, so it wins; backtraces still name files and lines.
  target_compile_options(zu_config INTERFACE $<$<CONFIG:Debug,RelWithDebInfo>:-g1>)
endif()

# lld links the large test binaries several times faster than the default linker
# (scripts/setup installs it); without it the default linker is used.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld ZU_HAVE_LLD)
if(ZU_HAVE_LLD)
  target_link_options(zu_config INTERFACE -fuse-ld=lld)
endif()
