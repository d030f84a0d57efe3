#pragma once
// A random source that plays back a script of values, then repeats its last one,
// so a test knows every draw the parade makes.
#include "core/runtime/random_source.h"

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace zomka::test {

class ScriptedRandom final : public RandomSource {
public:
    ScriptedRandom(std::initializer_list<double> values)
        : values_(values)
    {
    }
    explicit ScriptedRandom(std::vector<double> values)
        : values_(std::move(values))
    {
    }

    double Rnd() override
    {
        ++draws_;
        if (next_ < values_.size())
            return values_[next_++];
        return values_.empty() ? 0.0 : values_.back();
    }

    std::size_t draws() const { return draws_; }

    // Plays the script again from its first value.
    void Rewind()
    {
        next_ = 0;
        draws_ = 0;
    }

private:
    std::vector<double> values_;
    std::size_t next_ = 0;
    std::size_t draws_ = 0;
};

} // namespace zomka::test
