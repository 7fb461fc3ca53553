/*
 * Supplies the pages of the good-person test: a page number yields its locale keys and whether it
 * asks for an answer, and activating a page opens one window from them. The loader's CreateMe puts
 * an empty sequencer in Current_GPT and Load_Steps then fills it, so they must run in that order.
 */
#include "frontend/good_person_test_pages.hpp"

#include "framework/core/module_init.hpp"
#include "framework/media/projection.hpp"
#include "framework/text/locale.hpp"
#include "framework/ui/dialogs.hpp"
#include "framework/ui/list_scrollbar.hpp"
#include "frontend/good_person_test_windows.hpp"
#include "platform/strings.hpp"
#include "platform/system.hpp"

int GPTPageCount() { return 23; }
// Both ends count: pages 3 and 12 ask, pages 2 and 13 do not.
bool GPTPageHasQuestion(int page) { return page >= 3 && page <= 12; }
std::string GPTPageTitleKey(int page) { return "GPT_step_" + plat::StringFromInt(page) + "_Title"; }
std::string GPTPageTextKey(int page) { return "GPT_step_" + plat::StringFromInt(page) + "_Text"; }

void T_GPT_Step_Page::Activate() {
  const auto window = T_Ventana_GTP::createGTP(static_cast<float>(Screen_Width / 2),
                                               static_cast<float>(Screen_Height / 2),
                                               GPTPageHasQuestion(PageNumber) ? 1 : 0);
  window->Setup_TextTile(StepTitle);
  window->SetScrollerContent(GetLocaleText(GPTPageTextKey(PageNumber), ""));
  // Deactivate deletes what this list holds; a window left out of it would stay open after the
  // page changes.
  ObjetosCreados.AddLast(window);
}

std::shared_ptr<T_GPT_Loader> T_GPT_Loader::CreateMe() {
  auto loader = std::make_shared<T_GPT_Loader>();
  T_GPT::createMe();
  plat::Print("gpt loader creado");
  return loader;
}

// Each createme appends its page to Current_GPT through Init, so the order of these calls is the
// order of the test. A second call on the same sequencer would append another 23 pages;
// StartGoodPersonTest therefore calls this only while the list is empty.
void T_GPT_Loader::Load_Steps() {
  plat::Print("T_GPT_Loader loadstepes");
  T_GPT_Step_1::createme(GPTPageTitleKey(1));
  T_GPT_Step_2::createme(GPTPageTitleKey(2));
  T_GPT_Step_3::createme(GPTPageTitleKey(3));
  T_GPT_Step_4::createme(GPTPageTitleKey(4));
  T_GPT_Step_5::createme(GPTPageTitleKey(5));
  T_GPT_Step_6::createme(GPTPageTitleKey(6));
  T_GPT_Step_7::createme(GPTPageTitleKey(7));
  T_GPT_Step_8::createme(GPTPageTitleKey(8));
  T_GPT_Step_9::createme(GPTPageTitleKey(9));
  T_GPT_Step_10::createme(GPTPageTitleKey(10));
  T_GPT_Step_11::createme(GPTPageTitleKey(11));
  T_GPT_Step_12::createme(GPTPageTitleKey(12));
  T_GPT_Step_13::createme(GPTPageTitleKey(13));
  T_GPT_Step_14::createme(GPTPageTitleKey(14));
  T_GPT_Step_15::createme(GPTPageTitleKey(15));
  T_GPT_Step_16::createme(GPTPageTitleKey(16));
  T_GPT_Step_17::createme(GPTPageTitleKey(17));
  T_GPT_Step_18::createme(GPTPageTitleKey(18));
  T_GPT_Step_19::createme(GPTPageTitleKey(19));
  T_GPT_Step_20::createme(GPTPageTitleKey(20));
  T_GPT_Step_21::createme(GPTPageTitleKey(21));
  T_GPT_Step_22::createme(GPTPageTitleKey(22));
  T_GPT_Step_23::createme(GPTPageTitleKey(23));
}

void ModuleInit_GPTSteps() {
  static bool done = false;
  if (!ModuleInit_FirstRun(done)) return;
  ModuleInit_GPT();
  ModuleInit_Ventanas();
  ModuleInit_ListaScrollBar();
}

void ModuleInit_GPTLoader() {
  static bool done = false;
  if (!ModuleInit_FirstRun(done)) return;
  ModuleInit_GPTLoaderBase();
  ModuleInit_GPTSteps();
}
