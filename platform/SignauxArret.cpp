/*
 * Relays stop signals to the Qt event loop through a socket pair. Gestionnaire writes the signal
 * number as one byte into one end, the QSocketNotifier on the other end wakes Lit on the loop, and
 * Lit calls the stored callback. TermineAuxSignaux later replaces the handler with one that exits
 * at once.
 */
#include "SignauxArret.h"

#include <QSocketNotifier>
#include <QtGlobal>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The handler may only write to a pipe: everything else waits for the loop.
int tube[2] = {-1, -1};

void Gestionnaire(int signal) {
  const char octet = static_cast<char>(signal);
  // errno is saved and restored because write may change it underneath the code that the signal
  // interrupted.
  const int erreur = errno;
  [[maybe_unused]] const ssize_t ecrit = ::write(tube[0], &octet, 1);
  errno = erreur;
}

const int SignauxSuivis[] = {SIGTERM, SIGHUP, SIGINT};

volatile std::sig_atomic_t codeDeSortie = 0;

// _exit ends the process without running exit handlers or flushing streams.
void SortieImmediate(int) {
  ::_exit(codeDeSortie);
}

}  // namespace

SignauxArret::SignauxArret(std::function<void()> surSignal, QObject* parent)
    : QObject(parent), surSignal_(std::move(surSignal)) {
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, tube) != 0) {
    // Without the pair a signal would end the program with no save: say so.
    qWarning("Vrillonet: no socket pair for the stop signals (%s); they keep their default action",
             std::strerror(errno));
    return;
  }
  notificateur_ = new QSocketNotifier(tube[1], QSocketNotifier::Read, this);
  connect(notificateur_, &QSocketNotifier::activated, this, &SignauxArret::Lit);
  struct sigaction action {};
  action.sa_handler = Gestionnaire;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : SignauxSuivis) ::sigaction(signal, &action, nullptr);
}

SignauxArret::~SignauxArret() {
  for (int signal : SignauxSuivis) std::signal(signal, SIG_DFL);
  for (int& bout : tube) {
    if (bout >= 0) ::close(bout);
    bout = -1;
  }
}

void SignauxArret::Lit() {
  char octets[16];
  // The ends are non-blocking, so this loop stops once nothing is waiting; bytes from several
  // signals drained here lead to a single call.
  while (::read(tube[1], octets, sizeof octets) > 0) {
  }
  surSignal_();
}

void TermineAuxSignaux(int code) {
  codeDeSortie = code;
  struct sigaction action {};
  action.sa_handler = SortieImmediate;
  sigemptyset(&action.sa_mask);
  for (int signal : SignauxSuivis) ::sigaction(signal, &action, nullptr);
}
