// The preconditions the logic's headers state, checked where assertions are on.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>

#include "Damier.h"
#include "Melange.h"

namespace {

struct Contrat {
  const char* nom;
  std::function<void()> appel;
};

void PrintTo(const Contrat& contrat, std::ostream* sortie) {
  *sortie << contrat.nom;
}

class Contrats : public testing::TestWithParam<Contrat> {};

}  // namespace

TEST_P(Contrats, ACallOutsideThePreconditionStopsTheProgram) {
#ifdef NDEBUG
  GTEST_SKIP() << "assertions are off in this build";
#else
  EXPECT_DEATH(GetParam().appel(), "Assertion") << GetParam().nom;
#endif
}

INSTANTIATE_TEST_SUITE_P(
    Regles, Contrats,
    testing::Values(Contrat{"side 3", [] { Damier().Fixe_Dimensions(3); }},
                    Contrat{"side 11", [] { Damier().Fixe_Dimensions(11); }},
                    Contrat{"side 0", [] { Damier().Fixe_Dimensions(0); }},
                    Contrat{"draw from 0", [] { Generateur().Hasard(0); }},
                    Contrat{"draw from minus 4", [] { Generateur().Hasard(-4); }}),
    [](const testing::TestParamInfo<Contrat>& info) {
      std::string nom = info.param.nom;
      for (char& c : nom)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return nom;
    });
