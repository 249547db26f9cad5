# SPDX-License-Identifier: MIT
# The Lum scene toolkit: the game's helpers over the engine (nodes, actions, timers, menus).
set(LUM_TOOLKIT_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/LumArray.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LumString.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LumImage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LumButtonImage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LumButton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LumParticle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LumLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LumMemoryManagement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LumActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LumGridActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LumActionEffects.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LumFrameAnimation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LumBeganMenu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LumMenuPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LumScrollingMenu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LumScroll.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LumProgressTimerMulti.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LumProgressBar.cpp)
