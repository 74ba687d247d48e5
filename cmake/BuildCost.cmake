# What keeps a build from an empty compiler cache short (scripts/test builds twice on CI's two
# cores): precompiled headers, unity sources, test code at a lighter optimisation, and a fast
# linker.

# The standard library and the platform's most included headers, parsed once per target
# instead of once per source file. Sources still include what they use: the set only saves
# time, and a target builds the same without it.
set(PRESSMORA_PCH_STD <algorithm> <array> <cmath> <cstdint> <functional> <map> <memory> <optional>
    <string> <string_view> <unordered_map> <utility> <vector>)
# The core is all any engine target may see; the game's targets see the rest of the platform.
set(PRESSMORA_PCH_CORE [["engine/core/Component.h"]] [["engine/core/Event.h"]] [["engine/core/GameObject.h"]]
    [["engine/core/Log.h"]] [["engine/core/Math.h"]] [["engine/core/Ref.h"]] [["engine/core/Routine.h"]]
    [["engine/core/Transform.h"]] [["engine/core/World.h"]])
set(PRESSMORA_PCH_PLATFORM [["engine/particles/ParticleSystem.h"]] [["engine/physics/Rigidbody2D.h"]]
    [["engine/render/SpriteRenderer.h"]] [["engine/tween/Animator.h"]] [["engine/tween/Tweener.h"]]
    [["engine/ui/Image.h"]] [["engine/ui/Label.h"]] [["engine/ui/RectTransform.h"]])

# pressmora_precompile(target ENGINE|GAME [TEST]): TEST adds GoogleTest.
function(pressmora_precompile target kind)
  set(headers ${PRESSMORA_PCH_STD} ${PRESSMORA_PCH_CORE})
  if(kind STREQUAL "GAME")
    list(APPEND headers ${PRESSMORA_PCH_PLATFORM})
  endif()
  if("TEST" IN_LIST ARGN)
    list(APPEND headers <gtest/gtest.h>)
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# A test's own code needs no deep optimisation, and its assertions expand to much code: -O1
# halves its compile time. The code under test keeps the preset's level.
function(pressmora_light_tests)
  foreach(target IN LISTS ARGN)
    target_compile_options(${target} PRIVATE -O1)
  endforeach()
endfunction()

# The game's targets build as unity sources: a few sources compiled as one share the parse of
# their headers and the instantiation of their templates. A source whose file-local names
# clash with a neighbour's is kept out (SKIP_UNITY_BUILD_INCLUSION) or its names made distinct.
function(pressmora_unity)
  foreach(target IN LISTS ARGN)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    # A unity source includes the sources, so GCC takes their file-local types (a routine's
    # lambdas) for a header's and warns; each source is still compiled once.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endforeach()
endfunction()

# Links are many and large under ASan: lld where it is installed (scripts/deps installs it).
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld PRESSMORA_HAVE_LLD)
if(PRESSMORA_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
endif()
