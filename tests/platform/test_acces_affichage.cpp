// The watch over the window system's start-up: an unreachable display ends
// the process with one French line and status 1; any other start keeps the
// toolkit's own messages.
#include <gtest/gtest.h>

#include <QLoggingCategory>
#include <QString>
#include <QStringList>
#include <cstdlib>

#include "AccesAffichage.h"

namespace {

// Warnings under qt.qpa.xcb are what the watch takes as a display failure; qt.qpa.plugin stands
// for any other start-up complaint.
Q_LOGGING_CATEGORY(lcXcb, "qt.qpa.xcb")
Q_LOGGING_CATEGORY(lcAutre, "qt.qpa.plugin")

QStringList gRecus;

// Records type, category and text as one line, so the order of delivery can be compared.
void Enregistre(QtMsgType type, const QMessageLogContext& contexte, const QString& texte) {
  gRecus << QString::number(type) + " " + QString::fromUtf8(contexte.category) + " " + texte;
}

}  // namespace

TEST(AccesAffichageDeathTest, AnUnreachableDisplayIsOneFrenchLineAndStatusOne) {
  struct Cas {
    const char* affichage;  // nullptr: DISPLAY unset
    const char* ligne;
  };
  // The display name appears between guillemets as given, with its dot escaped for the regex; an
  // unset DISPLAY gets its own sentence.
  const Cas cas[] = {
      {":42", "^vrillonet : impossible de joindre l'affichage « :42 »\n$"},
      {"hote:0.1", "^vrillonet : impossible de joindre l'affichage « hote:0\\.1 »\n$"},
      {nullptr, "^vrillonet : aucun affichage à joindre, DISPLAY n'est pas définie\n$"},
  };
  for (const Cas& c : cas) {
    // Each block runs in a child process, so setenv and unsetenv do not touch the test's own
    // environment.
    EXPECT_EXIT(
        {
          if (c.affichage) setenv("DISPLAY", c.affichage, 1);
          else unsetenv("DISPLAY");
          AccesAffichage acces;
          qCWarning(lcXcb) << "could not connect to display";
          qWarning("Could not load the Qt platform plugin");
          qFatal("no Qt platform plugin could be initialized");
        },
        testing::ExitedWithCode(1), c.ligne);
  }
}

TEST(AccesAffichageDeathTest, AnotherFatalStartKeepsTheToolkitsWordsAndAbort) {
  // Without an xcb warning, the held messages come out as the toolkit wrote them, ahead of the
  // fatal one, and the process dies.
  EXPECT_DEATH(
      {
        AccesAffichage acces;
        qCWarning(lcAutre) << "plugin missing";
        qFatal("no Qt platform plugin could be initialized");
      },
      "plugin missing\n(.|\n)*no Qt platform plugin could be initialized");
}

TEST(AccesAffichage, HeldMessagesReachThePreviousHandlerInOrderOnceThePlatformIsUp) {
  gRecus.clear();
  const QtMessageHandler avant = qInstallMessageHandler(Enregistre);
  {
    AccesAffichage acces;
    qCWarning(lcXcb) << "xcb said something";
    qWarning("then a plain warning");
    // While the platform starts, messages are held back from the previous handler.
    EXPECT_TRUE(gRecus.isEmpty()) << gRecus.join('\n').toStdString();
    // Termine releases the held messages in order, with their categories; later messages pass
    // straight through.
    acces.Termine();
    qWarning("after the start");
  }
  qInstallMessageHandler(avant);
  const QStringList attendus = {
      QString::number(QtWarningMsg) + " qt.qpa.xcb xcb said something",
      QString::number(QtWarningMsg) + " default then a plain warning",
      QString::number(QtWarningMsg) + " default after the start",
  };
  EXPECT_EQ(gRecus, attendus) << gRecus.join('\n').toStdString();
}
