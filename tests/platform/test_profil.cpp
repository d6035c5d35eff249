// The INI editor: Windows profile lookups, and edits that leave every byte
// they do not own as it was.
#include <gtest/gtest.h>

#include <string>

#include "Profil.h"

namespace {

// One lookup: the file's bytes, the names asked for, and the value expected, which is "défaut"
// when the key should not be found.
struct Lecture {
  const char* fichier;
  const char* section;
  const char* cle;
  const char* attendu;
};

class Lectures : public testing::TestWithParam<Lecture> {};

TEST_P(Lectures, FindTheValue) {
  const Lecture& l = GetParam();
  // Lit returns its third argument when the section or the key is not found.
  EXPECT_EQ(Profil(l.fichier).Lit(l.section, l.cle, "défaut"), l.attendu) << l.fichier;
}

// Names match without regard to ASCII case, and names and values are trimmed. An inline comment
// after a header is ignored. For a repeated key or section the first match wins, even when only a
// later copy of the section holds the key. Keys before any header, comment lines and lines without
// '=' are skipped. A header missing its ']' still counts. A final line without a line end or
// ending in a lone \r, a byte order mark and non-UTF-8 bytes are all read.
INSTANTIATE_TEST_SUITE_P(
    Profil, Lectures,
    testing::Values(
        Lecture{"[TForm1]\nvtemps_Value=10\n", "TForm1", "vtemps_Value", "10"},
        Lecture{"[tform1]\nVTEMPS_value=10\n", "TForm1", "vtemps_Value", "10"},
        Lecture{"[TFORM1]\r\nvtemps_value=10\r\n", "tForm1", "VTemps_Value", "10"},
        Lecture{"  [ TForm1 ]  ; note\n  vtemps_Value  =  \t10 \t\n", "TForm1", "vtemps_Value", "10"},
        Lecture{"[TForm1]\nvtemps_Value=\n", "TForm1", "vtemps_Value", ""},
        Lecture{"[TForm1]\nvtemps_Value= a = b \n", "TForm1", "vtemps_Value", "a = b"},
        Lecture{"[TForm1]\nk=1\nK=2\n", "TForm1", "k", "1"},
        Lecture{"[TForm1]\nk=1\n[TFORM1]\nk=2\nj=3\n", "TForm1", "k", "1"},
        Lecture{"[TForm1]\nk=1\n[TFORM1]\nk=2\nj=3\n", "TForm1", "j", "défaut"},
        Lecture{"k=0\n[Autre]\nk=1\n[TForm1]\nk=2\n", "TForm1", "k", "2"},
        Lecture{"[TForm1]\n;k=1\nk\nk=2\n", "TForm1", "k", "2"},
        Lecture{"[TForm1]\nk=1", "TForm1", "k", "1"},
        Lecture{"[TForm1]\r\nk=1\r", "TForm1", "k", "1"},
        Lecture{"\xEF\xBB\xBF[TForm1]\nk=1\n", "TForm1", "k", "1"},
        Lecture{"[TForm1\nk=1\n", "TForm1", "k", "1"},
        Lecture{"[TForm1]\nk=\xE9t\xE9\xFF\n", "TForm1", "k", "\xE9t\xE9\xFF"},
        Lecture{"[Autre]\nk=1\n", "TForm1", "k", "défaut"},
        Lecture{"[TForm1]\nj=1\n", "TForm1", "k", "défaut"},
        Lecture{"", "TForm1", "k", "défaut"},
        Lecture{"\n\r\n\x01\xFF[[]]==\n", "TForm1", "k", "défaut"}));

// One write: the file before, the section, key and value given to Ecrit, and the exact bytes
// expected after.
struct Ecriture {
  const char* nom;
  std::string avant;
  const char* section;
  const char* cle;
  const char* valeur;
  std::string apres;
};

class Ecritures : public testing::TestWithParam<Ecriture> {};

TEST_P(Ecritures, ChangeOnlyWhatTheyOwn) {
  const Ecriture& e = GetParam();
  Profil profil(e.avant);
  profil.Ecrit(e.section, e.cle, e.valeur);
  EXPECT_EQ(profil.Octets(), e.apres);
  // Reparsing the new bytes must give back the value, so the written line is readable and not only
  // byte-equal.
  EXPECT_EQ(Profil(profil.Octets()).Lit(e.section, e.cle, "défaut"), e.valeur);
}

// The length is given because the bytes hold a NUL, which would otherwise end the string after two
// bytes.
const std::string Binaire("\xFF\xFE\0\x80garbage\x01", 12);

// An edit in place keeps the name's spelling and the blanks up to the value, but replaces
// everything after the old value, a comment included. A new key goes after the section's last
// non-blank line, even a comment, and ahead of blank lines. A new section goes at the end. Added
// lines end like the file's first line, and a last line without a line end gets one first.
INSTANTIATE_TEST_SUITE_P(
    Profil, Ecritures,
    testing::Values(
        Ecriture{"NewFile", "", "TForm1", "Flags", "0", "[TForm1]\nFlags=0\n"},
        Ecriture{"InPlace", "[TForm1]\nFlags=7\nShowCmd=1\n", "TForm1", "Flags", "0",
                 "[TForm1]\nFlags=0\nShowCmd=1\n"},
        Ecriture{"InPlaceKeepsCaseAndBlanks", "[tform1]\r\n  FLAGS = 7  ; x\r\n", "TForm1", "Flags", "12",
                 "[tform1]\r\n  FLAGS = 12\r\n"},
        Ecriture{"InPlaceEmptyValue", "[TForm1]\nFlags=  \n", "TForm1", "Flags", "3",
                 "[TForm1]\nFlags=  3\n"},
        Ecriture{"EmptiedValueKeepsACarriageReturnBlank", "[a]\nb=\re\n[c]\n", "a", "b", "",
                 "[a]\nb=\r\n[c]\n"},
        Ecriture{"FirstSectionFirstKey", "[TForm1]\nk=1\nk=2\n[TForm1]\nk=3\n", "TForm1", "K", "9",
                 "[TForm1]\nk=9\nk=2\n[TForm1]\nk=3\n"},
        Ecriture{"NewKeyAfterTheSectionsLastKey",
                 "[TForm1]\nk=1\n; tail\n\n\n[Autre]\nz=2\n", "TForm1", "j", "5",
                 "[TForm1]\nk=1\n; tail\nj=5\n\n\n[Autre]\nz=2\n"},
        Ecriture{"NewKeyInAnEmptySection", "[TForm1]\n\n[Autre]\n", "TForm1", "j", "5",
                 "[TForm1]\nj=5\n\n[Autre]\n"},
        Ecriture{"NewKeyInTheLastSectionWithoutLineEnd", "[TForm1]\nk=1", "TForm1", "j", "5",
                 "[TForm1]\nk=1\nj=5\n"},
        Ecriture{"NewKeyKeepsCrlf", "[TForm1]\r\nk=1\r\n", "TForm1", "j", "5",
                 "[TForm1]\r\nk=1\r\nj=5\r\n"},
        Ecriture{"NewSectionAtTheEnd", "; note\r\n[Autre]\r\nz=2\r\n\r\n", "TForm1", "k", "1",
                 "; note\r\n[Autre]\r\nz=2\r\n\r\n[TForm1]\r\nk=1\r\n"},
        Ecriture{"NewSectionAfterALastLineWithoutLineEnd", "[Autre]\nz=2", "TForm1", "k", "1",
                 "[Autre]\nz=2\n[TForm1]\nk=1\n"},
        Ecriture{"ByteOrderMarkStays", "\xEF\xBB\xBF[TForm1]\nk=1\n", "TForm1", "k", "2",
                 "\xEF\xBB\xBF[TForm1]\nk=2\n"},
        Ecriture{"GarbageAndNonUtf8Stay", "[TForm1]\n" + Binaire + "\n\xE9t\xE9=\xE0\nk=1\n" + Binaire,
                 "TForm1", "k", "2", "[TForm1]\n" + Binaire + "\n\xE9t\xE9=\xE0\nk=2\n" + Binaire},
        Ecriture{"GarbageOnlyFile", Binaire, "TForm1", "k", "1", Binaire + "\n[TForm1]\nk=1\n"}),
    [](const testing::TestParamInfo<Ecriture>& info) { return info.param.nom; });

// A file edited by hand goes through a whole save with only the keys changed.
TEST(Profil, EverySaveKeyLandsAndTheRestStaysByteForByte) {
  // The four keys are written as a save would write them. The existing vtemps_Value keeps its " =
  // " spacing. The new keys follow Inconnue in write order, before the blank line, all with CRLF.
  // The last line "x=1" keeps having no line end.
  const std::string avant =
      "; Vrillonet\r\n"
      "[Joueur]\r\n"
      "nom=\xC9lise\r\n"
      "\r\n"
      "[TForm1]\r\n"
      "vtemps_Value = 12\r\n"
      "Inconnue=garde-moi\r\n"
      "\r\n"
      "[Fin]\r\n"
      "x=1";
  Profil profil(avant);
  const char* cles[][2] = {{"Flags", "0"}, {"ShowCmd", "1"}, {"RadioGroup1_Tag", "8"}, {"vtemps_Value", "10"}};
  for (const auto& [cle, valeur] : cles) profil.Ecrit("TForm1", cle, valeur);
  EXPECT_EQ(profil.Octets(),
            "; Vrillonet\r\n"
            "[Joueur]\r\n"
            "nom=\xC9lise\r\n"
            "\r\n"
            "[TForm1]\r\n"
            "vtemps_Value = 10\r\n"
            "Inconnue=garde-moi\r\n"
            "Flags=0\r\n"
            "ShowCmd=1\r\n"
            "RadioGroup1_Tag=8\r\n"
            "\r\n"
            "[Fin]\r\n"
            "x=1");
}

// An empty file, lone line ends, mixed CRLF and LF, binary bytes and a bare byte order mark all
// come back unchanged when nothing is written.
TEST(Profil, UnchangedBytesGoBackOutAsTheyCameIn) {
  for (const std::string& octets :
       {std::string(), std::string("\n"), std::string("a\r\n\r\nb\n\rc"), Binaire,
        std::string("\xEF\xBB\xBF"), std::string("[TForm1]\r\nk=1\nj=2\r\n")})
    EXPECT_EQ(Profil(octets).Octets(), octets);
}

}  // namespace
