// Writes reproducible text for the scan benchmark:
//   generate_text SEED SIZE OUTPUT
// Lines of words drawn with Zipf-like frequencies, of mixed lengths (most
// short, some of a few thousand bytes, none of 12000 or more), with the
// benchmark's marker words at fixed rates. The same seed and size give the
// same bytes on every machine.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// splitmix64: fully specified, so the data does not depend on the library.
struct Random {
  uint64_t state;
  uint64_t next() {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform in [0, 1).
  double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
  uint64_t below(uint64_t n) { return next() % n; }
};

const char* const kCommonWords[] = {
    "the",  "of",    "and",    "to",   "in",    "a",     "is",     "that",  "for",  "it",
    "as",   "was",   "with",   "be",   "by",    "on",    "not",    "he",    "this", "are",
    "or",   "his",   "from",   "at",   "which", "but",   "have",   "an",    "had",  "they",
    "you",  "were",  "their",  "one",  "all",   "we",    "can",    "her",   "has",  "there",
    "been", "if",    "more",   "when", "will",  "would", "who",    "so",    "no",   "data",
    "file", "value", "server", "user", "time",  "line",  "system", "error", "code", "request"};

std::vector<std::string> buildVocabulary(Random& random) {
  std::vector<std::string> words(std::begin(kCommonWords), std::end(kCommonWords));
  static const char* const kSyllables[] = {"ka",  "lo",  "mi",  "ne",  "ru",  "sa",  "ti",  "vo",
                                           "ber", "dan", "fel", "gor", "hin", "jup", "pra", "str",
                                           "qua", "xen", "yel", "zor", "ch",  "th"};
  while (words.size() < 20000) {
    std::string word;
    const int parts = 1 + static_cast<int>(random.below(4));
    for (int i = 0; i < parts; ++i) word += kSyllables[random.below(std::size(kSyllables))];
    words.push_back(word);
  }
  return words;
}

// Cumulative Zipf weights over the vocabulary ranks.
std::vector<double> zipfTable(size_t count) {
  std::vector<double> table(count);
  double total = 0;
  for (size_t i = 0; i < count; ++i) table[i] = (total += 1.0 / std::pow(i + 1.0, 1.05));
  for (double& value : table) value /= total;
  return table;
}

size_t drawRank(Random& random, const std::vector<double>& table) {
  const double u = random.unit();
  size_t low = 0, high = table.size() - 1;
  while (low < high) {
    const size_t mid = (low + high) / 2;
    if (table[mid] < u)
      low = mid + 1;
    else
      high = mid;
  }
  return low;
}

size_t drawWordCount(Random& random) {
  const double u = random.unit();
  if (u < 0.70) return 3 + random.below(13);
  if (u < 0.90) return 15 + random.below(46);
  if (u < 0.98) return 60 + random.below(241);
  return 300 + random.below(1201);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: generate_text SEED SIZE OUTPUT\n");
    return 2;
  }
  Random random{std::strtoull(argv[1], nullptr, 10)};
  const uint64_t size = std::strtoull(argv[2], nullptr, 10);
  std::FILE* out = std::fopen(argv[3], "wb");
  if (!out) return 1;
  const std::vector<std::string> words = buildVocabulary(random);
  const std::vector<double> zipf = zipfTable(words.size());
  static const char* const kWarnings[] = {"warning", "Warning", "WARNING", "wArNiNg"};

  std::string chunk;
  uint64_t written = 0;
  std::string line;
  while (written < size) {
    line.clear();
    const size_t count = drawWordCount(random);
    for (size_t i = 0; i < count && line.size() < 11000; ++i) {
      if (i > 0) line += random.below(12) == 0 ? ", " : " ";
      line += words[drawRank(random, zipf)];
    }
    // The marker words, each at its own rate per line.
    if (random.below(50) == 0) line += " ERROR";
    if (random.below(200) == 0) line += std::string(" ") + kWarnings[random.below(4)];
    if (random.below(40) == 0) line.insert(0, "alpha ");
    if (random.below(40) == 0) line += " omega";
    if (random.below(250000) == 0) line += " Zebulon7Q";
    if (line.size() > 11990) line.resize(11990);
    line += '\n';
    const uint64_t room = size - written;
    if (line.size() > room) line.resize(room);
    chunk += line;
    written += line.size();
    if (chunk.size() >= (1u << 20)) {
      std::fwrite(chunk.data(), 1, chunk.size(), out);
      chunk.clear();
    }
  }
  std::fwrite(chunk.data(), 1, chunk.size(), out);
  return std::fclose(out) == 0 ? 0 : 1;
}
