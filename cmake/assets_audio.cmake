# The game's effects and music, synthesised by tools/soundgen from assets/audio/ into the runtime
# folder. One command per file, so the build makes them in parallel.
set(QVX_AUDIO_SRC ${CMAKE_SOURCE_DIR}/assets/audio)
set(QVX_EFFECT_FILES
  Boton Comprar ExitoCarita Simbolos Coinc-Niv1 Coinc-Niv2 Coinc-Niv3 Coinc-Niv4 Coinc-Niv5
  Coinc-Niv6 Coinc-Niv7 Contador Deshacer Enojo Operacion SumaValor Vender RestaValor Calculo-Cortina)
set(QVX_MUSIC_FILES MenuPrincipal HighScores EndLevel Juego CanonD NocturneF ToccataF)
set(QVX_AUDIO_OUTPUTS)
foreach(name ${QVX_EFFECT_FILES})
  add_custom_command(
    OUTPUT ${QVX_BIN_DIR}/${name}.ogg
    COMMAND soundgen effect ${QVX_AUDIO_SRC}/effects.txt ${name}.ogg ${QVX_BIN_DIR}/${name}.ogg
    DEPENDS soundgen ${QVX_AUDIO_SRC}/effects.txt
    COMMENT "Synthesising ${name}.ogg"
    VERBATIM)
  list(APPEND QVX_AUDIO_OUTPUTS ${QVX_BIN_DIR}/${name}.ogg)
endforeach()
foreach(name ${QVX_MUSIC_FILES})
  add_custom_command(
    OUTPUT ${QVX_BIN_DIR}/${name}.ogg
    COMMAND soundgen song ${QVX_AUDIO_SRC}/music/${name}.song ${QVX_BIN_DIR}/${name}.ogg
    DEPENDS soundgen ${QVX_AUDIO_SRC}/music/${name}.song
    COMMENT "Composing ${name}.ogg"
    VERBATIM)
  list(APPEND QVX_AUDIO_OUTPUTS ${QVX_BIN_DIR}/${name}.ogg)
endforeach()
add_custom_target(qvx_audio ALL DEPENDS ${QVX_AUDIO_OUTPUTS})
set_property(GLOBAL APPEND PROPERTY QVX_ASSET_TARGETS qvx_audio)
