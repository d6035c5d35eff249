// The exit sequence: run the exit procedures, then end the process.
#pragma once

#include <functional>
#include <vector>

class SequenceSortie {
public:
  virtual ~SequenceSortie() = default;
  // In the program this never returns; a test double records the call.
  virtual void Halt(int code) = 0;
};

class SortieProcessus final : public SequenceSortie {
public:
  // Procedures run in the order they were added.
  void Ajoute(std::function<void()> procedure);
  [[noreturn]] void Halt(int code) override;

private:
  std::vector<std::function<void()>> procedures_;
  bool enCours_ = false;
};
