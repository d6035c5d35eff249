// Measures a program's start-up: the time from exec to the mapping of its
// window with the given title, then its peak resident memory once settled.
// Usage: demarrage TITLE PROGRAM  (DISPLAY must name an X server)
// Prints: "<milliseconds> <VmHWM in kB>"
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

namespace {

std::string Titre(Display* x, Window fenetre) {
  char* nom = nullptr;
  std::string titre;
  if (XFetchName(x, fenetre, &nom) && nom) titre = nom;
  if (nom) XFree(nom);
  return titre;
}

long PicMemoire(pid_t pid) {
  std::ifstream statut("/proc/" + std::to_string(pid) + "/status");
  std::string ligne;
  while (std::getline(statut, ligne))
    if (ligne.rfind("VmHWM:", 0) == 0) return std::stol(ligne.substr(6));
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s TITLE PROGRAM\n", argv[0]);
    return 2;
  }
  Display* x = XOpenDisplay(nullptr);
  if (!x) return 2;
  const Window racine = DefaultRootWindow(x);
  XSelectInput(x, racine, SubstructureNotifyMask);
  XSync(x, False);

  const auto debut = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    execl(argv[2], argv[2], static_cast<char*>(nullptr));
    _exit(127);
  }
  // Qt names its window before mapping it, so the title is there at MapNotify.
  double ms = -1;
  while (ms < 0) {
    XEvent e;
    XNextEvent(x, &e);
    if (e.type == MapNotify && Titre(x, e.xmap.window) == argv[1])
      ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut).count();
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  const long pic = PicMemoire(pid);
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  std::printf("%.1f %ld\n", ms, pic);
  return 0;
}
