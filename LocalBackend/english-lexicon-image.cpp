// english-lexicon-image DICTIONARY FREQUENCIES IMAGE: writes the English suggestion lexicon built
// from the Hunspell dictionary file and the word frequency list as the image the server maps.
#include "LocalBackend/Checking/LexiconImage.h"
#include "LocalBackend/Checking/WordFrequencies.h"

#include <QFile>

#include <cstdio>

using namespace LocalBackend;

int main(int argc, char *argv[]) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: english-lexicon-image DICTIONARY FREQUENCIES IMAGE\n");
        return 2;
    }
    const std::optional<std::uint64_t> source = LexiconImage::sourceHash(argv[1], argv[2]);
    const std::shared_ptr<const WordFrequencies> frequencies =
        WordFrequencies::load(QFile::decodeName(QByteArray(argv[2])));
    if (!source || !frequencies) {
        std::fprintf(stderr, "english-lexicon-image: cannot read %s or %s\n", argv[1], argv[2]);
        return 1;
    }
    const std::unique_ptr<SuggestionLexicon> lexicon = SuggestionLexicon::ofDictionary(argv[1], *frequencies);
    if (!LexiconImage::write(*lexicon, *source, argv[3])) {
        std::fprintf(stderr, "english-lexicon-image: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
