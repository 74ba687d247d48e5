# The art pipeline. Every assets/sprites/**/*.svg becomes a PNG at the same relative path under
# ${PROJECT_BINARY_DIR}/assets/sprites (the full raster, for outputs larger than half the
# 1080 x 1920 reference) and a second one at half that zoom under assets/sprites-1x (for
# outputs up to 540 x 960, so small windows draw and hold a quarter of the pixels and still get
# art rasterised at their own resolution); its optional sidecar <name>.json is copied beside
# the full one and serves both.
# Sidecar keys (all optional):
#   "pivot": [x, y]                      0..1, origin bottom left (default the centre)
#   "pixelsPerUnit": n                   in the SVG's own pixels (default 200)
#   "border": [left, bottom, right, top] nine-slice borders in the SVG's own pixels
#   "scale": z                           rasterise at this zoom; the world size stays the same
# Fonts in assets/fonts are copied to ${PROJECT_BINARY_DIR}/assets/fonts.
#
# The same file runs in script mode (cmake -P) to rasterise one sprite at build time, so the
# zoom is read from the sidecar when it changes, not only when CMake configures.

if(CMAKE_SCRIPT_MODE_FILE)
  set(zoom 1)
  if(JSON_IN)
    file(READ "${JSON_IN}" json)
    string(JSON kind ERROR_VARIABLE parse_error TYPE "${json}")
    if(parse_error OR NOT kind STREQUAL "OBJECT")
      message(FATAL_ERROR "${JSON_IN}: not a JSON object: ${parse_error}")
    endif()
    string(JSON value ERROR_VARIABLE missing GET "${json}" scale)
    if(NOT missing)
      set(zoom ${value})
    endif()
    file(COPY_FILE "${JSON_IN}" "${JSON_OUT}")
  elseif(JSON_OUT)
    file(REMOVE "${JSON_OUT}")  # a sidecar that was deleted must not linger beside the PNG
  endif()
  get_filename_component(dir "${PNG}" DIRECTORY)
  file(MAKE_DIRECTORY "${dir}")
  get_filename_component(dir1x "${PNG_1X}" DIRECTORY)
  file(MAKE_DIRECTORY "${dir1x}")
  # Half the zoom for the 1x raster, in thousandths: CMake's math is integer only.
  if(NOT zoom MATCHES "^([0-9]+)(\\.([0-9]+))?$")
    message(FATAL_ERROR "${JSON_IN}: scale '${zoom}' is not a plain number")
  endif()
  set(frac "${CMAKE_MATCH_3}000")
  string(SUBSTRING "${frac}" 0 3 frac)
  math(EXPR half "(${CMAKE_MATCH_1} * 1000 + 1${frac} - 1000) / 2")
  math(EXPR half_int "${half} / 1000")
  math(EXPR half_frac "${half} % 1000 + 1000")
  string(SUBSTRING "${half_frac}" 1 3 half_frac)
  set(half_zoom "${half_int}.${half_frac}")
  foreach(pass IN ITEMS full half)
    if(pass STREQUAL "full")
      set(png "${PNG}")
      set(z ${zoom})
    else()
      set(png "${PNG_1X}")
      set(z ${half_zoom})
    endif()
    execute_process(COMMAND "${RSVG}" --zoom=${z} --format=png --output=${png} ${SVG}
                    RESULT_VARIABLE rc ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
      file(REMOVE "${png}")
      message(FATAL_ERROR "rsvg-convert failed on ${SVG}: ${err}")
    endif()
  endforeach()
  return()
endif()

find_program(RSVG_CONVERT rsvg-convert REQUIRED)

# Where the built assets are; tests and the game read them from here.
set(PRESSMORA_ASSET_DIR ${PROJECT_BINARY_DIR}/assets CACHE INTERNAL "The built assets")

function(pressmora_assets)
  set(src ${PROJECT_SOURCE_DIR}/assets)
  set(out ${PRESSMORA_ASSET_DIR})
  set(outputs)
  # Sidecars are globbed too, so adding one re-runs the configure step and rewires its sprite.
  file(GLOB_RECURSE svgs CONFIGURE_DEPENDS ${src}/sprites/*.svg)
  file(GLOB_RECURSE sidecars CONFIGURE_DEPENDS ${src}/sprites/*.json)
  foreach(svg IN LISTS svgs)
    file(RELATIVE_PATH rel ${src}/sprites ${svg})
    string(REGEX REPLACE "\\.svg$" "" stem "${rel}")
    set(png ${out}/sprites/${stem}.png)
    set(png1x ${out}/sprites-1x/${stem}.png)
    set(args -DSVG=${svg} -DPNG=${png} -DPNG_1X=${png1x} -DJSON_OUT=${out}/sprites/${stem}.json -DRSVG=${RSVG_CONVERT})
    set(made ${png} ${png1x})
    set(deps ${svg} ${PROJECT_SOURCE_DIR}/cmake/Sprites.cmake)
    if(EXISTS ${src}/sprites/${stem}.json)
      list(APPEND args -DJSON_IN=${src}/sprites/${stem}.json)
      list(APPEND made ${out}/sprites/${stem}.json)
      list(APPEND deps ${src}/sprites/${stem}.json)
    endif()
    add_custom_command(OUTPUT ${made}
      COMMAND ${CMAKE_COMMAND} ${args} -P ${PROJECT_SOURCE_DIR}/cmake/Sprites.cmake
      DEPENDS ${deps}
      COMMENT "Rasterising sprites/${rel}" VERBATIM)
    list(APPEND outputs ${made})
  endforeach()

  file(GLOB fonts CONFIGURE_DEPENDS ${src}/fonts/*)
  foreach(font IN LISTS fonts)
    get_filename_component(name ${font} NAME)
    add_custom_command(OUTPUT ${out}/fonts/${name}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${out}/fonts
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${font} ${out}/fonts/${name}
      DEPENDS ${font} VERBATIM)
    list(APPEND outputs ${out}/fonts/${name})
  endforeach()

  add_custom_target(pressmora_assets ALL DEPENDS ${outputs})
endfunction()

# Makes a target build the assets first and tells its code where they are (PRESSMORA_ASSET_DIR).
function(pressmora_use_assets target)
  add_dependencies(${target} pressmora_assets)
  target_compile_definitions(${target} PRIVATE PRESSMORA_ASSET_DIR="${PRESSMORA_ASSET_DIR}")
endfunction()

# The targets that read the assets are made after assets/ is configured: wire them at the end.
function(pressmora_wire_asset_users)
  foreach(target IN ITEMS test_engine_render test_engine_ui test_engine_particles test_engine_app test_engine_services
                          test_pressmora pressmora pressmora_bench_support)
    if(TARGET ${target})
      pressmora_use_assets(${target})
    endif()
  endforeach()
  # Every benchmark reads the built art.
  get_property(benches GLOBAL PROPERTY PRESSMORA_BENCHES)
  foreach(target IN LISTS benches)
    pressmora_use_assets(${target})
  endforeach()
endfunction()
