#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/persist/data_folder.hpp"
#include "framework/persist/profile.hpp"
#include "framework/ui/dialog_buttons.hpp"
#include "framework/ui/dialogs.hpp"
#include "framework/ui/list_rows.hpp"
#include "framework/ui/list_scroll_controls.hpp"
#include "framework/ui/list_scrollbar.hpp"
#include "frontend/good_person_test.hpp"
#include "frontend/good_person_test_pages.hpp"
#include "frontend/good_person_test_windows.hpp"
#include "framework/ui/audio_ui_fixture.hpp"

// The game's texts, a saved profile in a private data folder and a fresh test as the main menu
// makes it.
class GoodPersonTest : public AudioUiTest {
 protected:
  void SetUp() override {
    AudioUiTest::SetUp();
    testenv::MakeTempDataFolder();
    LoadGameTexts();
    T_profile::Me->Set_Profile("1", "Ana");
    ASSERT_TRUE(T_profile::Me->SaveMe());
    CreateGoodPersonTest();
  }
  void TearDown() override {
    Current_GPT.reset();
    Current_GPTCreationInterface.reset();
    AudioUiTest::TearDown();
  }

  // The page windows on the screen now.
  static std::vector<std::shared_ptr<T_Ventana_GTP>> OpenPages() {
    std::vector<std::shared_ptr<T_Ventana_GTP>> out;
    for (const auto& o : Lista_Objetos.Snapshot())
      if (auto w = std::dynamic_pointer_cast<T_Ventana_GTP>(o)) out.push_back(w);
    return out;
  }
  // The one page window on the screen (fails the test when there is not exactly one).
  static std::shared_ptr<T_Ventana_GTP> Page() {
    const auto pages = OpenPages();
    EXPECT_EQ(pages.size(), 1u);
    return pages.empty() ? nullptr : pages.front();
  }
  // 1-based number of the page shown, from its title key.
  static int ShownPage() {
    const auto p = Page();
    if (!p) return 0;
    for (int n = 1; n <= GPTPageCount(); ++n)
      if (p->MyText_Title && p->MyText_Title->MyTexto == GetLocaleText(GPTPageTitleKey(n), "")) return n;
    return -1;
  }
  // Whether a press on the object would reach it as far as the pointer's permission goes.
  static bool Permitted(const std::shared_ptr<T_Objeto>& o) {
    const auto& p = Current_MousePointer;
    return p->RestricedUse == 0 || p->List_PermitedObject.Contains(o.get());
  }
  // Every button on the screen the pointer lets through.
  static std::vector<std::shared_ptr<T_Objeto>> PressableButtons() {
    std::vector<std::shared_ptr<T_Objeto>> out;
    for (const auto& o : Lista_Objetos.Snapshot())
      if (std::dynamic_pointer_cast<T_Boton>(o) && !std::dynamic_pointer_cast<T_ventanaSimple>(o) && Permitted(o) &&
          o != Current_MousePointer)
        out.push_back(o);
    return out;
  }
  // What the open page window lets be pressed: its buttons, Close and the grid's arrows.
  static std::vector<std::shared_ptr<T_Objeto>> PageControls(const T_Ventana_GTP& w) {
    std::vector<std::shared_ptr<T_Objeto>> out;
    for (const auto& b : w.MyButtons) out.push_back(b);
    out.push_back(w.Boton_Close);
    out.push_back(w.MyScrollerText->butUP);
    out.push_back(w.MyScrollerText->botonDown);
    return out;
  }
};
