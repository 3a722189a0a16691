#pragma once

#include <cstddef>
#include <vector>

namespace snd {

// A mono signal in the range [-1, 1] at the one rate every sound of the game uses.
class Sound {
  public:
    static constexpr int SampleRate = 44100;

    Sound() = default;
    explicit Sound(double seconds);
    explicit Sound(std::vector<float> values);

    static std::size_t SampleOf(double seconds);
    static double TimeOf(std::size_t index);

    std::size_t Length() const { return samples.size(); }
    double Duration() const;
    float& operator[](std::size_t index) { return samples[index]; }
    float operator[](std::size_t index) const { return samples[index]; }
    const std::vector<float>& Samples() const { return samples; }

    // Adds other into this from atSeconds on, growing this where other runs past its end, so
    // recipes can lay layers out on a timeline without sizing the result first.
    void MixIn(const Sound& other, double atSeconds, float gain = 1.0f);
    void Scale(float gain);
    float Peak() const;
    double Mean() const;

  private:
    std::vector<float> samples;
};

}  // namespace snd
