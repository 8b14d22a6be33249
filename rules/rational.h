#pragma once
// Exact fractions for the machine's odds. 128-bit parts, always in lowest terms with a
// positive denominator; an operation whose result does not fit throws std::overflow_error
// rather than returning a wrong figure.

#include <cstdint>
#include <string>

namespace zedi::math {

class Rational {
 public:
  using Int = __int128;
  Rational() = default;
  Rational(int64_t n) : num_(n) {}  // NOLINT: a whole number is a fraction
  Rational(Int num, Int den);       // den != 0

  Int num() const { return num_; }
  Int den() const { return den_; }
  double ToDouble() const;
  long double ToLongDouble() const;
  std::string ToString() const;  // "n/d", or "n" for whole numbers

  friend Rational operator+(const Rational& a, const Rational& b);
  friend Rational operator-(const Rational& a, const Rational& b);
  friend Rational operator*(const Rational& a, const Rational& b);
  friend Rational operator/(const Rational& a, const Rational& b);  // b != 0
  Rational& operator+=(const Rational& b) { return *this = *this + b; }
  friend bool operator==(const Rational& a, const Rational& b) { return a.num_ == b.num_ && a.den_ == b.den_; }
  friend bool operator<(const Rational& a, const Rational& b);

 private:
  Int num_ = 0;
  Int den_ = 1;
};

}  // namespace zedi::math
