# Build-time content: sprite atlases baked from the SVG art, and the game font.

# tavrin_atlas(NAME SOURCE_DIR OUTPUT_DIR SCALE [PATTERN GLOB]) bakes every SVG in SOURCE_DIR
# (or those matching GLOB, "*.svg" unless given) into OUTPUT_DIR/NAME.png and
# OUTPUT_DIR/NAME.json, at SCALE pixels per SVG unit. The glob is re-checked at build time, so
# adding or removing an SVG re-runs the bake without a manual reconfigure; editing one re-runs
# it through DEPENDS. Target: atlas_NAME (part of ALL).
function(tavrin_atlas name sourceDir outputDir scale)
  cmake_parse_arguments(A "" "PATTERN" "" ${ARGN})
  if(NOT A_PATTERN)
    set(A_PATTERN "*.svg")
  endif()
  file(GLOB svgs CONFIGURE_DEPENDS ${sourceDir}/${A_PATTERN})
  if(NOT svgs)
    message(FATAL_ERROR "tavrin_atlas(${name}): no SVG files in ${sourceDir}")
  endif()
  list(SORT svgs)
  set(png ${outputDir}/${name}.png)
  set(json ${outputDir}/${name}.json)
  add_custom_command(
    OUTPUT ${png} ${json}
    COMMAND atlasbake --name ${name} --out ${outputDir} --scale ${scale} ${svgs}
    DEPENDS atlasbake ${svgs}
    COMMENT "Baking atlas ${name} (${scale}x) into ${outputDir}"
    VERBATIM)
  add_custom_target(atlas_${name} ALL DEPENDS ${png} ${json})
endfunction()

# The text font has to cover CJK as well as Latin. Found once at configure time from Debian's
# font packages and copied into OUTPUT_DIR/GameFont.ttc at build time (target: game_font).
function(tavrin_font outputDir)
  find_file(TAVRIN_FONT_SOURCE
    NAMES NotoSansCJK-Bold.ttc NotoSansCJK-Regular.ttc wqy-microhei.ttc
    PATHS /usr/share/fonts/opentype/noto /usr/share/fonts/truetype/wqy
    NO_DEFAULT_PATH)
  if(NOT TAVRIN_FONT_SOURCE)
    message(FATAL_ERROR "No font covering Latin and CJK found: install the Debian package "
      "fonts-noto-cjk (or fonts-wqy-microhei), e.g. with scripts/setup.")
  endif()
  message(STATUS "Game font: ${TAVRIN_FONT_SOURCE}")
  set(font ${outputDir}/GameFont.ttc)
  add_custom_command(
    OUTPUT ${font}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${outputDir}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${TAVRIN_FONT_SOURCE} ${font}
    DEPENDS ${TAVRIN_FONT_SOURCE}
    COMMENT "Copying the game font into ${outputDir}"
    VERBATIM)
  add_custom_target(game_font ALL DEPENDS ${font})
endfunction()
