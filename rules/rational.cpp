/*
 * Does exact fraction arithmetic on 128-bit parts, with each operator's result passing through the
 * two-argument constructor, which puts it in lowest terms over a positive denominator. The
 * comparisons rely on that form: equality compares the parts, and less-than reads the sign of a
 * numerator. Products and sums in the operators go through Mul and Add, which throw instead of
 * wrapping.
 */
#include "rules/rational.h"

#include <stdexcept>

namespace zedi::math {
namespace {

using Int = Rational::Int;

[[noreturn]] void Overflow(const char* what) {
  throw std::overflow_error(std::string("exact arithmetic overflowed in ") + what);
}

Int Abs(Int v) { return v < 0 ? -v : v; }

Int Gcd(Int a, Int b) {
  a = Abs(a);
  b = Abs(b);
  while (b != 0) {
    const Int t = a % b;
    a = b;
    b = t;
  }
  return a;
}

Int Mul(Int a, Int b) {
  Int r;
  if (__builtin_mul_overflow(a, b, &r)) Overflow("a product");
  return r;
}

Int Add(Int a, Int b) {
  Int r;
  if (__builtin_add_overflow(a, b, &r)) Overflow("a sum");
  return r;
}

std::string IntToString(Int v) {
  if (v == 0) return "0";
  const bool negative = v < 0;
  std::string digits;
  for (Int u = Abs(v); u > 0; u /= 10) digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(u % 10)));
  return negative ? "-" + digits : digits;
}

}  // namespace

Rational::Rational(Int num, Int den) {
  if (den == 0) Overflow("a division by zero");
  if (den < 0) {
    num = -num;
    den = -den;
  }
  const Int g = Gcd(num, den);
  // A zero numerator makes g equal to den, so 0/5 is stored as 0/1 and equals any other zero.
  num_ = g > 1 ? num / g : num;
  den_ = g > 1 ? den / g : den;
}

Rational operator+(const Rational& a, const Rational& b) {
  // Dividing by the common factor first keeps the parts small.
  const Int g = Gcd(a.den_, b.den_);
  // For 1/6 + 1/4, g is 2 and bd is 2, giving (2 + 3) / 12 rather than 10/24.
  const Int bd = b.den_ / g;
  return Rational(Add(Mul(a.num_, bd), Mul(b.num_, a.den_ / g)), Mul(a.den_, bd));
}

Rational operator-(const Rational& a, const Rational& b) { return a + Rational(-b.num_, b.den_); }

Rational operator*(const Rational& a, const Rational& b) {
  // Cancelling across before multiplying avoids needless overflow: 4/9 * 3/8 becomes 1/3 * 1/2.
  const Int g1 = Gcd(a.num_, b.den_);
  const Int g2 = Gcd(b.num_, a.den_);
  const Int n1 = g1 > 1 ? a.num_ / g1 : a.num_, d2 = g1 > 1 ? b.den_ / g1 : b.den_;
  const Int n2 = g2 > 1 ? b.num_ / g2 : b.num_, d1 = g2 > 1 ? a.den_ / g2 : a.den_;
  return Rational(Mul(n1, n2), Mul(d1, d2));
}

Rational operator/(const Rational& a, const Rational& b) {
  if (b.num_ == 0) Overflow("a division by zero");
  return a * Rational(b.den_, b.num_);
}

bool operator<(const Rational& a, const Rational& b) { return (a - b).num_ < 0; }

double Rational::ToDouble() const { return static_cast<double>(ToLongDouble()); }

long double Rational::ToLongDouble() const {
  return static_cast<long double>(num_) / static_cast<long double>(den_);
}

std::string Rational::ToString() const {
  return den_ == 1 ? IntToString(num_) : IntToString(num_) + "/" + IntToString(den_);
}

}  // namespace zedi::math
