// The mixer: clips from their start, loops, cuts and stops without clicks, mute and volume per
// channel.
#include "platform/common/mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kRate = 1000;  // 5 ms of fade is 5 samples: easy to count

rt::Clip clip(std::vector<float> samples, int rate = kRate) {
  rt::Clip c;
  c.sampleRate = rate;
  c.samples = std::make_shared<const std::vector<float>>(std::move(samples));
  return c;
}

class MixerTest : public ::testing::Test {
 protected:
  MixerTest() {
    auto a = std::make_shared<rt::Assets>();
    a->clips.push_back(clip({0.1f, 0.2f, 0.3f}));              // 0: short ramp
    a->clips.push_back(clip(std::vector<float>(500, 0.5f)));   // 1: long, loud
    a->clips.push_back(clip(std::vector<float>(500, 0.25f)));  // 2: long, quieter
    a->clips.push_back(clip({0.0f, 1.0f}, kRate / 2));         // 3: half the rate
    a->clips.push_back(rt::Clip{});                            // 4: no samples
    mixer = std::make_unique<plat::Mixer>(a, kRate);
  }
  void play(rt::Channel c, int index, bool loop = false, bool muted = false) {
    rt::AudioEvent e;
    e.kind = rt::AudioEvent::Kind::Play;
    e.channel = c;
    e.clip = index;
    e.loop = loop;
    e.muted = muted;
    mixer->apply(e);
  }
  void send(rt::AudioEvent::Kind kind, rt::Channel c, bool muted = false) {
    rt::AudioEvent e;
    e.kind = kind;
    e.channel = c;
    e.muted = muted;
    mixer->apply(e);
  }
  std::vector<float> render(std::size_t n) {
    std::vector<float> out(n, -9);
    mixer->render(out.data(), n);
    return out;
  }
  // The largest step from one sample to the next: a click is a big one.
  static float largestStep(const std::vector<float>& s, float before) {
    float step = std::fabs(s[0] - before);
    for (std::size_t i = 1; i < s.size(); ++i) step = std::max(step, std::fabs(s[i] - s[i - 1]));
    return step;
  }

  std::unique_ptr<plat::Mixer> mixer;
};

using rt::Channel;
using Kind = rt::AudioEvent::Kind;

// The samples, each within a rounding error of what is wanted.
::testing::AssertionResult samplesAre(const std::vector<float>& got, std::vector<float> want) {
  bool same = got.size() == want.size();
  for (std::size_t i = 0; same && i < got.size(); ++i) same = std::fabs(got[i] - want[i]) < 1e-6f;
  if (same) return ::testing::AssertionSuccess();
  auto text = [](const std::vector<float>& v) {
    std::string t;
    for (float x : v) t += std::to_string(x) + " ";
    return t;
  };
  return ::testing::AssertionFailure() << "got " << text(got) << "wanted " << text(want);
}

TEST_F(MixerTest, SilentUntilSomethingPlays) {
  EXPECT_TRUE(samplesAre(render(3), {0.0f, 0.0f, 0.0f}));
}

TEST_F(MixerTest, ClipPlaysFromItsStartThenEnds) {
  play(Channel::Effects, 0);
  EXPECT_TRUE(samplesAre(render(5), {0.1f, 0.2f, 0.3f, 0.0f, 0.0f}));
  EXPECT_FALSE(mixer->playing(Channel::Effects));
  play(Channel::Effects, 0);
  EXPECT_TRUE(samplesAre(render(1), {0.1f})) << "played again, from the start";
}

TEST_F(MixerTest, LoopingClipWraps) {
  play(Channel::Music, 0, true);
  EXPECT_TRUE(samplesAre(render(7), {0.1f, 0.2f, 0.3f, 0.1f, 0.2f, 0.3f, 0.1f}));
  EXPECT_TRUE(mixer->playing(Channel::Music));
}

TEST_F(MixerTest, ClipAtAnotherRateIsResampled) {
  play(Channel::Effects, 3);
  EXPECT_TRUE(samplesAre(render(5), {0.0f, 0.5f, 1.0f, 1.0f, 0.0f}));
}

TEST_F(MixerTest, NewEffectCutsTheOldOneWithAShortFade) {
  play(Channel::Effects, 1);
  render(10);
  play(Channel::Effects, 2);
  std::vector<float> s = render(20);
  // Over 5 ms the old sound steps down gently beneath the new one; then only the new one sounds.
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_GT(s[i], 0.25f) << i;
    if (i > 0) {
      EXPECT_LE(s[i - 1] - s[i], 0.5f / 4) << i;
    }
  }
  for (std::size_t i = 5; i < s.size(); ++i) EXPECT_FLOAT_EQ(s[i], 0.25f) << i;
}

TEST_F(MixerTest, StopFadesOutBriefly) {
  play(Channel::Music, 1, true);
  render(10);
  send(Kind::Stop, Channel::Music);
  EXPECT_FALSE(mixer->playing(Channel::Music));
  std::vector<float> s = render(10);
  EXPECT_LT(largestStep(s, 0.5f), 0.15f);
  for (std::size_t i = 5; i < s.size(); ++i) EXPECT_EQ(s[i], 0.0f) << i;
}

TEST_F(MixerTest, ChannelsAddUp) {
  play(Channel::Effects, 2);
  play(Channel::Music, 1, true);
  EXPECT_TRUE(samplesAre(render(2), {0.75f, 0.75f}));
}

TEST_F(MixerTest, MuteSilencesOnlyItsChannelAndTheClipPlaysOnUnheard) {
  play(Channel::Effects, 2);
  play(Channel::Music, 0, true);
  send(Kind::Mute, Channel::Music, true);
  std::vector<float> s = render(30);
  EXPECT_FLOAT_EQ(s[29], 0.25f) << "effects still heard, music not";
  send(Kind::Mute, Channel::Music, false);
  s = render(12);
  // 30 samples went by unheard; the loop is at sample 0 again, ramping back in over 5 ms.
  EXPECT_FLOAT_EQ(s[9], 0.25f + 0.1f);
  EXPECT_FLOAT_EQ(s[10], 0.25f + 0.2f);
}

TEST_F(MixerTest, PlayOnAMutedChannelIsSilentFromTheFirstSample) {
  play(Channel::Music, 1, true, true);
  EXPECT_TRUE(samplesAre(render(3), {0.0f, 0.0f, 0.0f}));
  EXPECT_TRUE(mixer->playing(Channel::Music));
}

TEST_F(MixerTest, VolumeScalesItsChannelAndAnUnmuteReturnsToIt) {
  play(Channel::Effects, 2);
  play(Channel::Music, 1, true);
  rt::AudioEvent e;
  e.kind = Kind::Volume;
  e.channel = Channel::Music;
  e.volume = 0.5f;
  mixer->apply(e);
  std::vector<float> s = render(10);
  EXPECT_GT(s[0], 0.25f + 0.25f) << "ramped down, not cut: no click";
  EXPECT_FLOAT_EQ(s[9], 0.25f + 0.25f);
  send(Kind::Mute, Channel::Music, true);
  EXPECT_FLOAT_EQ(render(10)[9], 0.25f);
  send(Kind::Mute, Channel::Music, false);
  EXPECT_FLOAT_EQ(render(10)[9], 0.25f + 0.25f) << "back to its volume, not to full";
  // A new clip on the channel keeps the volume its event carries.
  e.kind = Kind::Play;
  e.clip = 1;
  e.volume = 0.2f;
  mixer->apply(e);
  EXPECT_FLOAT_EQ(render(10)[9], 0.25f + 0.1f);
}

TEST_F(MixerTest, MissingOrEmptyClipIsSilence) {
  play(Channel::Effects, 1);
  render(10);
  play(Channel::Effects, 4);   // no samples: the old sound still fades out
  play(Channel::Effects, 99);  // no such clip
  std::vector<float> s = render(10);
  EXPECT_EQ(s[9], 0.0f);
  EXPECT_FALSE(mixer->playing(Channel::Effects));
}

TEST_F(MixerTest, LoudMixIsClampedToFullScale) {
  auto a = std::make_shared<rt::Assets>();
  a->clips.push_back(clip({0.9f, -0.9f}));
  plat::Mixer loud(a, kRate);
  for (Channel c : {Channel::Effects, Channel::Music}) {
    rt::AudioEvent e;
    e.channel = c;
    e.clip = 0;
    loud.apply(e);
  }
  float out[2];
  loud.render(out, 2);
  EXPECT_FLOAT_EQ(out[0], 1.0f);
  EXPECT_FLOAT_EQ(out[1], -1.0f);
}

// A clip made as it plays, handing out its samples a few at a time, as a synthesizer would.
class TrickleSource : public rt::ClipSource {
 public:
  explicit TrickleSource(std::vector<float> samples) : samples_(std::move(samples)) {}
  std::unique_ptr<rt::ClipStream> open() const override {
    return std::make_unique<Stream>(samples_);
  }
  std::size_t frames() const override { return samples_.size(); }

 private:
  struct Stream : rt::ClipStream {
    explicit Stream(const std::vector<float>& s) : samples(s) {}
    std::size_t read(float* out, std::size_t n) override {
      n = std::min({n, samples.size() - at, static_cast<std::size_t>(37)});
      std::copy(samples.begin() + at, samples.begin() + at + n, out);
      at += n;
      return n;
    }
    const std::vector<float>& samples;
    std::size_t at = 0;
  };
  std::vector<float> samples_;
};

// A streamed clip sounds exactly as the same samples held whole, through every path of the
// mixer: its own rate and another, a loop across the end, a cut, a stop.
TEST(StreamedClip, SoundsAsTheSameSamplesHeldWhole) {
  std::vector<float> wave(1500);
  for (std::size_t i = 0; i < wave.size(); ++i) wave[i] = std::sin(0.05f * i) * (i % 300) / 300.0f;
  for (int rate : {kRate, 700, 1300}) {
    std::vector<float> out[2];
    for (int streamed = 0; streamed < 2; ++streamed) {
      auto a = std::make_shared<rt::Assets>();
      rt::Clip c = clip(wave, rate);
      if (streamed) {
        c.samples.reset();
        c.source = std::make_shared<TrickleSource>(wave);
      }
      a->clips.push_back(c);
      plat::Mixer m(a, kRate);
      auto send = [&](rt::AudioEvent::Kind kind, rt::Channel channel, bool loop) {
        rt::AudioEvent e;
        e.kind = kind;
        e.channel = channel;
        e.clip = 0;
        e.loop = loop;
        m.apply(e);
      };
      auto run = [&](std::size_t n) {
        std::vector<float> part(n);
        m.render(part.data(), n);
        out[streamed].insert(out[streamed].end(), part.begin(), part.end());
      };
      send(Kind::Play, Channel::Music, true);
      run(4000);  // loops more than twice
      send(Kind::Play, Channel::Effects, false);
      run(600);
      send(Kind::Play, Channel::Effects, false);  // cuts the one playing
      run(2500);                                  // and ends
      send(Kind::Stop, Channel::Music, false);
      run(50);
    }
    EXPECT_EQ(out[0], out[1]) << "clip at " << rate << " Hz";
  }
}

}  // namespace
