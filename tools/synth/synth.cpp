// synth: deterministic generator for every sound of Thirteen Doors.
//
//   synth OUTPUT_DIR
//
// Writes 16-bit PCM mono WAV files at 22050 Hz, one per sound id (OUTPUT_DIR/<id>.wav).
// Noise comes from a fixed-seed xorshift generator, so the output is identical run to run.
// Standard library only.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kRateD = static_cast<double>(kRate);
constexpr double kTwoPi = 2.0 * std::numbers::pi;

using Buffer = std::vector<double>;

// ---------------------------------------------------------------------------------------------
// Basics

std::size_t samples(double seconds) {
  return static_cast<std::size_t>(std::llround(seconds * kRateD));
}

double midi_hz(double note) {
  return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

double db(double decibels) {
  return std::pow(10.0, decibels / 20.0);
}

// xorshift64*: small, fast and fully specified, so noise is reproducible everywhere.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
  std::uint64_t next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return state_ * 0x2545F4914F6CDD1Dull;
  }
  // Uniform in [0, 1).
  double uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
  // Uniform in [-1, 1).
  double bipolar() { return uniform() * 2.0 - 1.0; }
  double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

 private:
  std::uint64_t state_;
};

// RBJ cookbook biquad (direct form I).
class Biquad {
 public:
  enum class Kind { LowPass, HighPass, BandPass };

  Biquad(Kind kind, double freq, double q) { set(kind, freq, q); }

  void set(Kind kind, double freq, double q) {
    const double w0 = kTwoPi * std::clamp(freq, 10.0, kRateD * 0.45) / kRateD;
    const double cw = std::cos(w0);
    const double alpha = std::sin(w0) / (2.0 * q);
    double b0 = 0.0;
    double b1 = 0.0;
    double b2 = 0.0;
    switch (kind) {
      case Kind::LowPass:
        b0 = (1.0 - cw) / 2.0;
        b1 = 1.0 - cw;
        b2 = (1.0 - cw) / 2.0;
        break;
      case Kind::HighPass:
        b0 = (1.0 + cw) / 2.0;
        b1 = -(1.0 + cw);
        b2 = (1.0 + cw) / 2.0;
        break;
      case Kind::BandPass:  // constant 0 dB peak gain
        b0 = alpha;
        b1 = 0.0;
        b2 = -alpha;
        break;
    }
    const double a0 = 1.0 + alpha;
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = -2.0 * cw / a0;
    a2_ = (1.0 - alpha) / a0;
  }

  double operator()(double x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
  }

 private:
  double b0_ = 0.0, b1_ = 0.0, b2_ = 0.0, a1_ = 0.0, a2_ = 0.0;
  double x1_ = 0.0, x2_ = 0.0, y1_ = 0.0, y2_ = 0.0;
};

void filter(Buffer& buf, Biquad f) {
  for (double& s : buf) s = f(s);
}

// Runs an IIR filter over a loop twice and keeps the second pass: the result is the filter's
// steady state on the endlessly repeated loop, so the loop point stays seamless.
void filter_circular(Buffer& buf, Biquad f) {
  for (double s : buf) (void)f(s);
  for (double& s : buf) s = f(s);
}

double peak(const Buffer& buf) {
  double p = 0.0;
  for (double s : buf) p = std::max(p, std::abs(s));
  return p;
}

void normalise(Buffer& buf, double target_peak) {
  const double p = peak(buf);
  if (p <= 0.0) return;
  const double g = target_peak / p;
  for (double& s : buf) s *= g;
}

// Raised-cosine fades at both ends of a one-shot so it never starts or stops with a jump.
void edge_fades(Buffer& buf, double in_seconds, double out_seconds) {
  const std::size_t n = buf.size();
  const std::size_t fi = std::min(n, samples(in_seconds));
  const std::size_t fo = std::min(n, samples(out_seconds));
  for (std::size_t i = 0; i < fi; ++i) {
    buf[i] *=
        0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / static_cast<double>(fi));
  }
  for (std::size_t i = 0; i < fo; ++i) {
    const double t = static_cast<double>(i) / static_cast<double>(fo);
    buf[n - 1 - i] *= 0.5 - 0.5 * std::cos(std::numbers::pi * t);
  }
}

// Removes DC and rumble below ~25 Hz.
void dc_block(Buffer& buf) {
  filter(buf, Biquad(Biquad::Kind::HighPass, 25.0, 0.707));
}

// Attack / exponential decay envelope, t in seconds.
double perc(double t, double attack, double decay) {
  if (t < 0.0) return 0.0;
  if (t < attack) return 0.5 - 0.5 * std::cos(std::numbers::pi * t / attack);
  return std::exp(-(t - attack) / decay);
}

// Smooth pad envelope: raised-cosine attack, hold until `length`, raised-cosine release.
double pad_env(double t, double attack, double length, double release) {
  if (t < 0.0) return 0.0;
  if (t < attack) return 0.5 - 0.5 * std::cos(std::numbers::pi * t / attack);
  if (t < length) return 1.0;
  const double r = t - length;
  if (r < release) return 0.5 + 0.5 * std::cos(std::numbers::pi * r / release);
  return 0.0;
}

// A decaying sine resonance (modal "ping"), added into buf from `start` seconds.
void add_mode(Buffer& buf, double start, double freq, double amp, double decay,
              double phase = 0.0) {
  const std::size_t s0 = samples(start);
  const std::size_t len = std::min(buf.size() - std::min(buf.size(), s0), samples(decay * 8.0));
  for (std::size_t i = 0; i < len; ++i) {
    const double t = static_cast<double>(i) / kRateD;
    const double env = std::exp(-t / decay) * std::min(1.0, t / 0.0008);
    buf[s0 + i] += amp * env * std::sin(kTwoPi * freq * t + phase);
  }
}

// A burst of filtered noise with a fast attack and exponential decay.
void add_noise_burst(Buffer& buf, Rng& rng, double start, double amp, double attack, double decay,
                     Biquad shape) {
  const std::size_t s0 = samples(start);
  const std::size_t len =
      std::min(buf.size() - std::min(buf.size(), s0), samples(attack + decay * 7.0));
  for (std::size_t i = 0; i < len; ++i) {
    const double t = static_cast<double>(i) / kRateD;
    buf[s0 + i] += amp * perc(t, attack, decay) * shape(rng.bipolar());
  }
}

// A soft bell / chime note: inharmonic partials with shorter decays on the higher ones.
void add_bell(Buffer& buf, double start, double freq, double amp, double decay) {
  add_mode(buf, start, freq, amp, decay);
  add_mode(buf, start, freq * 2.0, amp * 0.28, decay * 0.55, 0.3);
  add_mode(buf, start, freq * 2.76, amp * 0.12, decay * 0.35, 0.7);
  add_mode(buf, start, freq * 5.40, amp * 0.05, decay * 0.18, 1.1);
}

// ---------------------------------------------------------------------------------------------
// Background music: a circular buffer, so tails that run past the end wrap round to the start.

class Loop {
 public:
  explicit Loop(double seconds) : buf_(samples(seconds), 0.0) {}

  std::size_t size() const { return buf_.size(); }
  Buffer& data() { return buf_; }

  // Adds fn(t) for t in [0, duration) starting at `start` seconds, wrapping round the loop.
  void add(double start, double duration, const std::function<double(double)>& fn) {
    const std::size_t n = buf_.size();
    const double length = static_cast<double>(n) / kRateD;
    double wrapped = std::fmod(start, length);
    if (wrapped < 0.0) wrapped += length;
    const std::size_t s0 = samples(wrapped) % n;
    const std::size_t len = std::min(n, samples(duration));
    for (std::size_t i = 0; i < len; ++i) {
      buf_[(s0 + i) % n] += fn(static_cast<double>(i) / kRateD);
    }
  }

 private:
  Buffer buf_;
};

// Delay taps with growing darkness, computed circularly on the loop.
Buffer circular_echo(const Buffer& dry, double delay_seconds, double feedback, int taps) {
  const std::size_t n = dry.size();
  const std::size_t d = samples(delay_seconds);
  Buffer wet(n, 0.0);
  Buffer tap = dry;
  double gain = 1.0;
  for (int k = 1; k <= taps; ++k) {
    gain *= feedback;
    Buffer shifted(n);
    for (std::size_t i = 0; i < n; ++i) shifted[(i + d) % n] = tap[i];
    filter_circular(shifted, Biquad(Biquad::Kind::LowPass, 3200.0 - 350.0 * k, 0.6));
    for (std::size_t i = 0; i < n; ++i) wet[i] += gain * shifted[i];
    tap = std::move(shifted);
  }
  return wet;
}

struct MelodyNote {
  double beat;    // start within the loop, in beats
  double length;  // in beats
  int note;       // MIDI note number
};

Buffer make_bg() {
  // 8 bars of 4 beats at 68.57 bpm: 3.5 s a bar, 28 s a loop.
  constexpr double kBeat = 0.875;
  constexpr double kBar = 4.0 * kBeat;
  constexpr int kBars = 8;
  constexpr double kLength = kBar * kBars;

  // A minor: Am  F  C  G  Am  Dm  F  E  (pad voicings, MIDI notes).
  const std::array<std::array<int, 4>, kBars> chords{{
      {57, 60, 64, 69},  // Am
      {53, 57, 60, 65},  // F
      {55, 60, 64, 67},  // C  (G in the bass voice of the pad)
      {55, 59, 62, 67},  // G
      {57, 60, 64, 69},  // Am
      {53, 57, 62, 65},  // Dm (F D)
      {53, 57, 60, 65},  // F
      {52, 56, 59, 64},  // E
  }};
  const std::array<int, kBars> roots{45, 41, 48, 43, 45, 38, 41, 40};

  // A sparse, singable line; it rests at the end of the loop so the repeat feels unhurried.
  const std::vector<MelodyNote> melody{
      {0.0, 2.0, 76},  {2.0, 1.0, 72},  {3.0, 1.0, 74},                    // Am
      {4.0, 1.5, 72},  {5.5, 0.5, 69},  {6.0, 2.0, 72},                    // F
      {8.0, 1.0, 67},  {9.0, 1.0, 72},  {10.0, 2.0, 76},                   // C
      {12.0, 2.0, 74}, {14.0, 1.0, 71}, {15.0, 1.0, 67},                   // G
      {16.0, 1.0, 69}, {17.0, 1.0, 72}, {18.0, 1.0, 76}, {19.0, 1.0, 81},  // Am
      {20.0, 2.0, 77}, {22.0, 1.0, 76}, {23.0, 1.0, 74},                   // Dm
      {24.0, 2.0, 72}, {26.0, 1.5, 69}, {27.5, 0.5, 71},                   // F
      {28.0, 3.0, 68},                                                     // E
  };

  Loop pads(kLength);
  Loop bass(kLength);
  Loop lead(kLength);
  Loop sparkle(kLength);

  // Slow shimmer: LFO periods divide the loop length, so modulation also loops seamlessly.
  const auto lfo = [&](double abs_t, double period) { return std::sin(kTwoPi * abs_t / period); };

  for (int b = 0; b < kBars; ++b) {
    const double start = b * kBar;
    for (std::size_t v = 0; v < chords[static_cast<std::size_t>(b)].size(); ++v) {
      const double f = midi_hz(chords[static_cast<std::size_t>(b)][v]);
      const double amp = (v == 0 ? 0.16 : 0.12);
      const double detune = 1.0 + 0.0016 * (static_cast<double>(v) - 1.5);
      pads.add(start - 0.4, kBar + 2.4, [=](double t) {
        const double abs_t = start - 0.4 + t;
        const double env = pad_env(t, 1.4, kBar - 0.6, 2.0);
        const double sway = 1.0 + 0.18 * lfo(abs_t + static_cast<double>(v), 7.0);
        const double ph = kTwoPi * f * t;
        const double tone = std::sin(ph) + 0.7 * std::sin(ph * detune + 0.9) +
                            0.22 * std::sin(2.0 * ph * detune) + 0.08 * std::sin(3.0 * ph);
        return amp * env * sway * tone;
      });
    }
    // Soft bass on beats 1 and 3 (a fifth above on beat 3 in every other bar).
    const double root = midi_hz(roots[static_cast<std::size_t>(b)]);
    for (int hit = 0; hit < 2; ++hit) {
      const double f = (hit == 1 && (b % 2 == 1)) ? root * 1.5 : root;
      bass.add(start + hit * 2.0 * kBeat, 2.6, [=](double t) {
        const double env = perc(t, 0.03, 0.75) * (t < 2.4 ? 1.0 : (2.6 - t) / 0.2);
        const double ph = kTwoPi * f * t;
        return 0.42 * env * (std::sin(ph) + 0.25 * std::sin(2.0 * ph) * std::exp(-t / 0.25));
      });
    }
  }

  // Lead: a mellow, slightly hollow voice (sine with a touch of odd harmonics), gentle vibrato.
  for (const MelodyNote& m : melody) {
    const double f = midi_hz(m.note);
    const double hold = m.length * kBeat;
    lead.add(m.beat * kBeat, hold + 1.8, [=](double t) {
      const double env = perc(t, 0.045, 0.9) * pad_env(t, 0.0001, hold, 1.2) * 0.6 +
                         perc(t, 0.045, 2.5) * pad_env(t, 0.0001, hold, 1.2) * 0.4;
      const double vib = 1.0 + 0.003 * std::sin(kTwoPi * 5.0 * t) * std::min(1.0, t / 0.6);
      const double ph = kTwoPi * f * t * vib;
      const double tone = std::sin(ph) + 0.18 * std::sin(3.0 * ph) + 0.06 * std::sin(5.0 * ph) +
                          0.12 * std::sin(2.0 * ph) * std::exp(-t / 0.12);
      return 0.30 * env * tone;
    });
  }

  // Sparkle: a distant music-box figure in the second half of the loop (bars 5 to 7).
  const std::vector<MelodyNote> sparkle_notes{
      {16.5, 0.5, 88}, {17.5, 0.5, 84}, {18.5, 0.5, 81}, {20.5, 0.5, 86}, {21.5, 0.5, 81},
      {22.5, 0.5, 77}, {24.5, 0.5, 84}, {25.5, 0.5, 81}, {26.5, 0.5, 77},
  };
  for (const MelodyNote& m : sparkle_notes) {
    const double f = midi_hz(m.note);
    sparkle.add(m.beat * kBeat, 2.0, [=](double t) {
      const double env = perc(t, 0.004, 0.45);
      return 0.07 * env *
             (std::sin(kTwoPi * f * t) + 0.2 * std::sin(kTwoPi * f * 2.0 * t) * std::exp(-t / 0.1));
    });
  }

  // Mix: warm the pads, echo the lead and the sparkle, and keep everything gentle.
  filter_circular(pads.data(), Biquad(Biquad::Kind::LowPass, 1800.0, 0.6));
  filter_circular(bass.data(), Biquad(Biquad::Kind::LowPass, 500.0, 0.7));

  Buffer echo_src(lead.size());
  for (std::size_t i = 0; i < echo_src.size(); ++i) {
    echo_src[i] = lead.data()[i] + sparkle.data()[i] + 0.25 * pads.data()[i];
  }
  const Buffer echo = circular_echo(echo_src, 0.75 * kBeat, 0.38, 5);

  Buffer mix(lead.size());
  for (std::size_t i = 0; i < mix.size(); ++i) {
    mix[i] = 0.85 * pads.data()[i] + 0.8 * bass.data()[i] + lead.data()[i] + sparkle.data()[i] +
             0.55 * echo[i];
  }
  filter_circular(mix, Biquad(Biquad::Kind::HighPass, 30.0, 0.707));
  // Soft saturation keeps the few loud peaks round; the loop is then set to -6 dBFS.
  normalise(mix, 1.0);
  for (double& s : mix) s = std::tanh(1.2 * s) / std::tanh(1.2);
  normalise(mix, db(-6.0));
  return mix;
}

// ---------------------------------------------------------------------------------------------
// Effects

// Every effect ends the same way: no DC offset, clean edges, a set peak level.
Buffer finished(Buffer buf, double fadeIn, double fadeOut, double peakDb) {
  dc_block(buf);
  edge_fades(buf, fadeIn, fadeOut);
  normalise(buf, db(peakDb));
  return buf;
}

// A ring a struck part sets off: its pitch, loudness, decay and starting phase.
struct Ring {
  double freq, amp, decay, phase = 0.0;
};

// A hard contact at `at`: a click of noise band-passed about `band`, which sets off rings.
struct Contact {
  double at, amp, attack, decay, band, q;
};

void add_contact(Buffer& buf, Rng& rng, const Contact& c, const std::vector<Ring>& rings) {
  add_noise_burst(buf, rng, c.at, c.amp, c.attack, c.decay,
                  Biquad(Biquad::Kind::BandPass, c.band, c.q));
  for (const Ring& r : rings) add_mode(buf, c.at, r.freq, r.amp, r.decay, r.phase);
}

Buffer make_btn() {
  // A soft, rounded pop: a short sine with a quick downward pitch glide.
  Buffer buf(samples(0.09), 0.0);
  double ph = 0.0;
  for (std::size_t i = 0; i < buf.size(); ++i) {
    const double t = static_cast<double>(i) / kRateD;
    const double f = 620.0 + 520.0 * std::exp(-t / 0.012);
    ph += kTwoPi * f / kRateD;
    buf[i] = perc(t, 0.002, 0.022) * (std::sin(ph) + 0.15 * std::sin(2.0 * ph));
  }
  Rng rng(0xB7700001);
  add_noise_burst(buf, rng, 0.0, 0.12, 0.0005, 0.003, Biquad(Biquad::Kind::BandPass, 3000.0, 1.2));
  return finished(std::move(buf), 0.0008, 0.02, -6.0);
}

Buffer make_click() {
  // Two quick hard contacts: a bright tick and a smaller, lower settle.
  Buffer buf(samples(0.10), 0.0);
  Rng rng(0xC11C0002);
  add_contact(buf, rng, {0.0, 0.8, 0.0004, 0.0025, 3400.0, 1.5},
              {{1850.0, 0.5, 0.012}, {2950.0, 0.25, 0.006, 0.4}, {420.0, 0.25, 0.015}});
  add_contact(buf, rng, {0.022, 0.35, 0.0004, 0.002, 2600.0, 1.5}, {{1600.0, 0.2, 0.008, 1.0}});
  return finished(std::move(buf), 0.0004, 0.02, -4.0);
}

Buffer make_collect() {
  // Rising three-note chime: E6 G6 B6 on a soft bell.
  Buffer buf(samples(0.75), 0.0);
  add_bell(buf, 0.00, midi_hz(88), 0.55, 0.18);
  add_bell(buf, 0.075, midi_hz(91), 0.55, 0.20);
  add_bell(buf, 0.15, midi_hz(95), 0.65, 0.26);
  // A gentle body underneath the last note.
  add_mode(buf, 0.15, midi_hz(83), 0.25, 0.22);
  return finished(std::move(buf), 0.001, 0.08, -4.0);
}

Buffer make_con() {
  // The exit opening: a swelling A major chord, a rising bell arpeggio and a bright resolve.
  constexpr double kLen = 1.6;
  Buffer buf(samples(kLen), 0.0);
  const std::array<int, 6> chord{45, 57, 61, 64, 69, 73};
  for (std::size_t v = 0; v < chord.size(); ++v) {
    const double f = midi_hz(chord[v]);
    const double detune = 1.0 + 0.002 * (static_cast<double>(v) - 2.5);
    for (std::size_t i = 0; i < buf.size(); ++i) {
      const double t = static_cast<double>(i) / kRateD;
      const double swell = pad_env(t, 0.75, 0.85, 0.75);
      const double ph = kTwoPi * f * t;
      const double tone = std::sin(ph) + 0.6 * std::sin(ph * detune + 0.5) +
                          0.3 * std::sin(2.0 * ph) * std::min(1.0, t / 0.8) +
                          0.1 * std::sin(3.0 * ph);
      buf[i] += (v == 0 ? 0.22 : 0.13) * swell * tone;
    }
  }
  Biquad warm(Biquad::Kind::LowPass, 2400.0, 0.7);
  filter(buf, warm);
  const std::array<int, 5> arp{69, 73, 76, 81, 85};
  for (std::size_t k = 0; k < arp.size(); ++k) {
    add_bell(buf, 0.18 + 0.11 * static_cast<double>(k), midi_hz(arp[k]),
             0.20 + 0.03 * static_cast<double>(k), 0.35);
  }
  add_bell(buf, 0.80, midi_hz(88), 0.30, 0.45);
  // A soft airy whoosh rising with the swell, like a draught through the open door.
  Rng rng(0xC0A00003);
  Biquad air(Biquad::Kind::BandPass, 900.0, 0.8);
  for (std::size_t i = 0; i < buf.size(); ++i) {
    const double t = static_cast<double>(i) / kRateD;
    air.set(Biquad::Kind::BandPass, 500.0 + 1600.0 * std::min(1.0, t / 0.9), 0.8);
    buf[i] += 0.10 * pad_env(t, 0.7, 0.6, 0.8) * air(rng.bipolar());
  }
  return finished(std::move(buf), 0.002, 0.15, -3.0);
}

Buffer make_correct() {
  // Bright "solved" arpeggio: C5 E5 G5 C6, plucked and bell-like, with a final sparkle.
  Buffer buf(samples(0.8), 0.0);
  const std::array<int, 4> arp{72, 76, 79, 84};
  for (std::size_t k = 0; k < arp.size(); ++k) {
    const double start = 0.065 * static_cast<double>(k);
    const double f = midi_hz(arp[k]);
    add_bell(buf, start, f, 0.40, k == 3 ? 0.30 : 0.16);
    // Plucked triangle-ish body for definition.
    const std::size_t s0 = samples(start);
    for (std::size_t i = s0; i < buf.size(); ++i) {
      const double t = static_cast<double>(i - s0) / kRateD;
      const double ph = kTwoPi * f * t;
      buf[i] += 0.22 * perc(t, 0.002, k == 3 ? 0.22 : 0.09) *
                (std::sin(ph) - std::sin(3.0 * ph) / 9.0 + std::sin(5.0 * ph) / 25.0);
    }
  }
  add_bell(buf, 0.26, midi_hz(91), 0.18, 0.22);
  return finished(std::move(buf), 0.001, 0.1, -4.0);
}

Buffer make_door() {
  // A cupboard door: a stick-slip hinge creak (pulse train through wooden resonances),
  // then a soft low thump as it swings against the frame.
  constexpr double kLen = 0.68;
  Buffer creak(samples(kLen), 0.0);
  Rng rng(0xD0020004);
  constexpr double kCreakEnd = 0.42;
  double phase = 0.0;
  for (std::size_t i = 0; i < creak.size(); ++i) {
    const double t = static_cast<double>(i) / kRateD;
    if (t >= kCreakEnd) break;
    const double u = t / kCreakEnd;
    // Pulse rate wanders: rises then sags, with jitter.
    const double rate =
        140.0 + 120.0 * std::sin(std::numbers::pi * u) + 40.0 * u + 12.0 * rng.bipolar();
    phase += rate / kRateD;
    if (phase >= 1.0) {
      phase -= 1.0;
      creak[i] += 1.0 + 0.3 * rng.bipolar();
    }
    creak[i] += 0.04 * rng.bipolar();
  }
  Buffer body(creak.size(), 0.0);
  {
    Biquad r1(Biquad::Kind::BandPass, 720.0, 9.0);
    Biquad r2(Biquad::Kind::BandPass, 1450.0, 8.0);
    Biquad r3(Biquad::Kind::BandPass, 2300.0, 6.0);
    for (std::size_t i = 0; i < creak.size(); ++i) {
      const double t = static_cast<double>(i) / kRateD;
      const double env = pad_env(t, 0.05, kCreakEnd - 0.13, 0.12);
      body[i] = env * (1.0 * r1(creak[i]) + 0.7 * r2(creak[i]) + 0.35 * r3(creak[i]));
    }
  }
  normalise(body, 0.55);
  // The thump.
  constexpr double kThump = 0.44;
  const std::size_t t0 = samples(kThump);
  double ph = 0.0;
  for (std::size_t i = t0; i < body.size(); ++i) {
    const double t = static_cast<double>(i - t0) / kRateD;
    const double f = 62.0 + 55.0 * std::exp(-t / 0.03);
    ph += kTwoPi * f / kRateD;
    body[i] += 0.9 * perc(t, 0.003, 0.07) * std::sin(ph);
  }
  add_noise_burst(body, rng, kThump, 0.5, 0.002, 0.03, Biquad(Biquad::Kind::LowPass, 700.0, 0.7));
  add_mode(body, kThump, 210.0, 0.25, 0.05);
  add_mode(body, kThump + 0.004, 340.0, 0.12, 0.035);
  dc_block(body);
  edge_fades(body, 0.003, 0.06);
  normalise(body, db(-3.0));
  return body;
}

Buffer make_key() {
  // A key turning in an old lock: metal scrape, two light ticks and the heavier bolt clack.
  Buffer buf(samples(0.42), 0.0);
  Rng rng(0x4E500005);
  // Scrape of the bit against the wards.
  {
    Biquad hp(Biquad::Kind::BandPass, 5200.0, 1.5);
    for (std::size_t i = 0; i < samples(0.16); ++i) {
      const double t = static_cast<double>(i) / kRateD;
      const double grit = 0.6 + 0.4 * std::sin(kTwoPi * 37.0 * t + 2.0 * rng.bipolar());
      buf[i] += 0.10 * pad_env(t, 0.02, 0.09, 0.05) * grit * hp(rng.bipolar());
    }
  }
  const auto metal_tick = [&](double at, double amp, double pitch) {
    add_noise_burst(buf, rng, at, amp * 0.9, 0.0003, 0.0015,
                    Biquad(Biquad::Kind::HighPass, 3000.0, 0.7));
    add_mode(buf, at, 3150.0 * pitch, amp * 0.45, 0.018);
    add_mode(buf, at, 4730.0 * pitch, amp * 0.30, 0.012, 0.6);
    add_mode(buf, at, 6120.0 * pitch, amp * 0.18, 0.008, 1.3);
  };
  metal_tick(0.05, 0.45, 1.0);
  metal_tick(0.13, 0.55, 0.94);
  // The bolt: a lower, heavier clack with a short rattle after it.
  const double bolt = 0.22;
  metal_tick(bolt, 1.0, 0.8);
  add_mode(buf, bolt, 1180.0, 0.55, 0.03);
  add_mode(buf, bolt, 760.0, 0.35, 0.04, 0.5);
  add_noise_burst(buf, rng, bolt, 0.4, 0.0005, 0.01, Biquad(Biquad::Kind::BandPass, 1500.0, 1.0));
  metal_tick(bolt + 0.028, 0.25, 0.85);
  metal_tick(bolt + 0.047, 0.12, 0.87);
  return finished(std::move(buf), 0.001, 0.05, -4.0);
}

Buffer make_numsound() {
  // One notch of a dial: a crisp, small ratchet tick with a faint echo of the pawl.
  Buffer buf(samples(0.06), 0.0);
  Rng rng(0x0D1A0006);
  add_contact(buf, rng, {0.0, 0.7, 0.0003, 0.0012, 4200.0, 1.2},
              {{2550.0, 0.45, 0.006}, {4050.0, 0.25, 0.004, 0.8}, {900.0, 0.15, 0.006}});
  add_contact(buf, rng, {0.011, 0.22, 0.0003, 0.001, 3600.0, 1.2}, {{2400.0, 0.12, 0.004}});
  return finished(std::move(buf), 0.0003, 0.012, -6.0);
}

Buffer make_paper() {
  // Paper handled: several crackly, band-limited noise bursts of varying colour.
  Buffer buf(samples(0.55), 0.0);
  Rng rng(0x9A9E0007);
  struct Burst {
    double start, length, amp, centre;
  };
  const std::array<Burst, 5> bursts{{
      {0.00, 0.12, 0.8, 3200.0},
      {0.09, 0.10, 0.6, 4300.0},
      {0.18, 0.16, 1.0, 2700.0},
      {0.31, 0.09, 0.55, 3800.0},
      {0.38, 0.14, 0.45, 3000.0},
  }};
  for (const Burst& b : bursts) {
    Biquad bp(Biquad::Kind::BandPass, b.centre, 0.9);
    Biquad hp(Biquad::Kind::HighPass, 900.0, 0.7);
    const std::size_t s0 = samples(b.start);
    const std::size_t len = samples(b.length);
    double crackle = 0.0;
    for (std::size_t i = 0; i < len && s0 + i < buf.size(); ++i) {
      const double t = static_cast<double>(i) / kRateD;
      // Sparse crackle: random spikes that decay fast, over a bed of hiss.
      if (rng.uniform() < 0.02) crackle = 1.0 + rng.uniform();
      crackle *= 0.93;
      const double env = pad_env(t, b.length * 0.25, b.length * 0.35, b.length * 0.4);
      const double x = (0.35 + crackle) * rng.bipolar();
      buf[s0 + i] += b.amp * env * hp(bp(x));
    }
  }
  return finished(std::move(buf), 0.003, 0.04, -6.0);
}

Buffer make_type() {
  // A typewriter key: the sharp strike, a woody body knock, a faint metal ring and the return.
  Buffer buf(samples(0.13), 0.0);
  Rng rng(0x7E7E0008);
  add_contact(buf, rng, {0.0, 0.9, 0.0003, 0.0018, 3800.0, 1.0},
              {{2250.0, 0.35, 0.02}, {3400.0, 0.18, 0.01, 0.5}});
  double ph = 0.0;
  for (std::size_t i = 0; i < buf.size(); ++i) {
    const double t = static_cast<double>(i) / kRateD;
    const double f = 150.0 + 90.0 * std::exp(-t / 0.008);
    ph += kTwoPi * f / kRateD;
    buf[i] += 0.55 * perc(t, 0.0008, 0.018) * std::sin(ph);
  }
  add_contact(buf, rng, {0.045, 0.25, 0.0005, 0.003, 2000.0, 1.2}, {{1300.0, 0.1, 0.01}});
  return finished(std::move(buf), 0.0003, 0.03, -5.0);
}

// ---------------------------------------------------------------------------------------------
// WAV output

void put_u16(std::vector<unsigned char>& out, std::uint16_t v) {
  out.push_back(static_cast<unsigned char>(v & 0xFFu));
  out.push_back(static_cast<unsigned char>((v >> 8) & 0xFFu));
}

void put_u32(std::vector<unsigned char>& out, std::uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8)
    out.push_back(static_cast<unsigned char>((v >> shift) & 0xFFu));
}

void put_tag(std::vector<unsigned char>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(tag[i]));
}

bool write_wav(const std::filesystem::path& path, const Buffer& buf) {
  const auto data_bytes = static_cast<std::uint32_t>(buf.size() * 2);
  std::vector<unsigned char> out;
  out.reserve(44 + data_bytes);
  put_tag(out, "RIFF");
  put_u32(out, 36 + data_bytes);
  put_tag(out, "WAVE");
  put_tag(out, "fmt ");
  put_u32(out, 16);                                     // chunk size
  put_u16(out, 1);                                      // PCM
  put_u16(out, 1);                                      // mono
  put_u32(out, static_cast<std::uint32_t>(kRate));      // sample rate
  put_u32(out, static_cast<std::uint32_t>(kRate * 2));  // byte rate
  put_u16(out, 2);                                      // block align
  put_u16(out, 16);                                     // bits per sample
  put_tag(out, "data");
  put_u32(out, data_bytes);
  for (double s : buf) {
    const long v = std::clamp(std::lround(s * 32767.0), -32768L, 32767L);
    put_u16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return false;
  file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  return static_cast<bool>(file);
}

struct Sound {
  const char* id;
  Buffer (*make)();
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: synth OUTPUT_DIR\n";
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    std::cerr << "synth: cannot create " << dir.string() << ": " << ec.message() << "\n";
    return 1;
  }

  const std::array<Sound, 11> sounds{{
      {"bg", make_bg},
      {"btn", make_btn},
      {"click", make_click},
      {"collect", make_collect},
      {"con", make_con},
      {"correct", make_correct},
      {"door", make_door},
      {"key", make_key},
      {"numsound", make_numsound},
      {"paper", make_paper},
      {"type", make_type},
  }};

  for (const Sound& s : sounds) {
    const Buffer buf = s.make();
    const std::filesystem::path path = dir / (std::string(s.id) + ".wav");
    if (!write_wav(path, buf)) {
      std::cerr << "synth: cannot write " << path.string() << "\n";
      return 1;
    }
    std::printf("%-9s %6.3f s  peak %5.1f dBFS\n", s.id, static_cast<double>(buf.size()) / kRateD,
                20.0 * std::log10(std::max(peak(buf), 1e-9)));
  }
  return 0;
}
