#pragma once
#include <memory>
#include <string>

#include "frontend/good_person_test.hpp"

// The 23 pages of the test. Every page shows its title key and the text key "GPT_step_N_Text" in
// the current language at the screen centre; pages 3 to 12 ask for an answer.
int GPTPageCount();
bool GPTPageHasQuestion(int page);
std::string GPTPageTitleKey(int page);
std::string GPTPageTextKey(int page);

// What every page does; the page classes differ only in their number.
class T_GPT_Step_Page : public T_GPT_Step {
 public:
  explicit T_GPT_Step_Page(int page) : PageNumber(page) {}
  const int PageNumber;
  void Activate() override;
};

#define QVX_GPT_PAGE(Page, N)                                           \
  class Page : public T_GPT_Step_Page {                                 \
   public:                                                              \
    Page() : T_GPT_Step_Page(N) {}                                      \
    static std::shared_ptr<Page> createme(const std::string& title) {   \
      auto p = std::make_shared<Page>();                                \
      p->Init(title, Current_GPT);                                      \
      return p;                                                         \
    }                                                                   \
  };

QVX_GPT_PAGE(T_GPT_Step_1, 1)
QVX_GPT_PAGE(T_GPT_Step_2, 2)
QVX_GPT_PAGE(T_GPT_Step_3, 3)
QVX_GPT_PAGE(T_GPT_Step_4, 4)
QVX_GPT_PAGE(T_GPT_Step_5, 5)
QVX_GPT_PAGE(T_GPT_Step_6, 6)
QVX_GPT_PAGE(T_GPT_Step_7, 7)
QVX_GPT_PAGE(T_GPT_Step_8, 8)
QVX_GPT_PAGE(T_GPT_Step_9, 9)
QVX_GPT_PAGE(T_GPT_Step_10, 10)
QVX_GPT_PAGE(T_GPT_Step_11, 11)
QVX_GPT_PAGE(T_GPT_Step_12, 12)
QVX_GPT_PAGE(T_GPT_Step_13, 13)
QVX_GPT_PAGE(T_GPT_Step_14, 14)
QVX_GPT_PAGE(T_GPT_Step_15, 15)
QVX_GPT_PAGE(T_GPT_Step_16, 16)
QVX_GPT_PAGE(T_GPT_Step_17, 17)
QVX_GPT_PAGE(T_GPT_Step_18, 18)
QVX_GPT_PAGE(T_GPT_Step_19, 19)
QVX_GPT_PAGE(T_GPT_Step_20, 20)
QVX_GPT_PAGE(T_GPT_Step_21, 21)
QVX_GPT_PAGE(T_GPT_Step_22, 22)
QVX_GPT_PAGE(T_GPT_Step_23, 23)

#undef QVX_GPT_PAGE

// The game's loader: the 23 pages in order.
class T_GPT_Loader : public T_GPT_Loader_Base {
 public:
  static std::shared_ptr<T_GPT_Loader> CreateMe();
  void Load_Steps() override;
};

void ModuleInit_GPTSteps();
void ModuleInit_GPTLoader();
