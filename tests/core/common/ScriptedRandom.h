#pragma once

#include <deque>
#include <initializer_list>

#include "core/common/RandomSource.h"

namespace pelloria::test {

// Hands out the given draws in order, then repeats the last one.
class ScriptedRandom : public RandomSource {
 public:
  ScriptedRandom(std::initializer_list<double> draws) : _draws(draws) {}

  double next() override {
    const double draw = _draws.front();
    if (_draws.size() > 1) _draws.pop_front();
    return draw;
  }

 private:
  std::deque<double> _draws;
};

}  // namespace pelloria::test
