// The tests' one door into the component's stages and buffers.
#pragma once

#include "component/QRCode.h"

#include <string>
#include <vector>

// The using declarations make the component's protected stages, buffers and tables public for the
// tests. The helpers below set state directly and read results back.
class TTestableQRCode : public TQRCode {
public:
    using TQRCode::ApplyMask;
    using TQRCode::ChooseMask;
    using TQRCode::CodewordBuf;
    using TQRCode::ComputeErrorCorrection;
    using TQRCode::DataBuf;
    using TQRCode::DataBuffer;
    using TQRCode::ECBuf;
    using TQRCode::EncodeAuto;
    using TQRCode::EncodeForced;
    using TQRCode::EncodeSymbol;
    using TQRCode::FindCharFrom;
    using TQRCode::InterleaveCodewords;
    using TQRCode::LayOut;
    using TQRCode::EncodeCodewords;
    using TQRCode::Len;
    using TQRCode::ModuleMatrix;
    using TQRCode::Offset;
    using TQRCode::Parity;
    using TQRCode::PlaceCodewords;
    using TQRCode::PlaceFormatInfo;
    using TQRCode::PlaceFunctionPatterns;
    using TQRCode::PutBits;
    using TQRCode::CharClass;
    using TQRCode::CharClasses;
    using TQRCode::ClassifySymbolData;
    using TQRCode::PutSegmentData;
    using TQRCode::StreamBit;
    using TQRCode::StreamByte;
    using TQRCode::ScoreMasks;
    using TQRCode::WriteModules;
    using TQRCode::PackedDark;
    using TQRCode::KernelOverride;
    using TQRCode::ActiveKernels;
    using TQRCode::InterleaveData;
    using TQRCode::PackedData;
    using TQRCode::PackedFree;
    using TQRCode::PackedFixed;
    using TQRCode::ScanSegment;
    using TQRCode::SplitData;
    using TQRCode::StartBitStream;
    using TQRCode::SymbolData;
    using TQRCode::SymbolIndex;
    using TQRCode::SymbolLength;
    using TQRCode::ValidateSplit;
    using TQRCode::VersionTable;
    using TQRCode::InErrorPicture;

    // Puts bytes into SymbolData as Regenerate would for one symbol.
    void LoadSymbol(const std::string& bytes)
    {
        // Only the length and the bytes are set. Classification is left to Segments or the encode,
        // which call it themselves.
        SymbolLength = static_cast<std::int32_t>(bytes.size());
        std::copy(bytes.begin(), bytes.end(), SymbolData.begin());
    }
    // Sets the version without encoding, so that Segments and the buffer helpers use that
    // version's widths and sizes.
    void SetActualVersion(int v) { FActualVersion = v; }
    void SetActualMask(int m) { FActualMask = m; }

    // Each packed row is a bit set indexed by column, so a lookup takes the row first and then the
    // column.
    bool IsFreeModule(int r, int c) const { return PackedFree[static_cast<size_t>(r)].Test(c); }
    bool IsFixedDark(int r, int c) const { return PackedFixed[static_cast<size_t>(r)].Test(c); }
    bool IsPlacedBit(int r, int c) const { return PackedData[static_cast<size_t>(r)].Test(c); }

    std::vector<int> DataCodewords() const
    {
        // The length comes from the current version and level, so it is meaningful only after an
        // encode or SetActualVersion.
        return {DataBuf.begin(), DataBuf.begin() + Level().DataCodewords};
    }
    std::vector<int> ECCodewords() const
    {
        // Error correction codewords are the version's total minus the level's data codewords.
        return {ECBuf.begin(), ECBuf.begin() + (Info().TotalCodewords - Level().DataCodewords)};
    }
    // Segments of the whole SymbolData as (mode, length) pairs.
    std::vector<std::pair<int, int>> Segments()
    {
        std::vector<std::pair<int, int>> out;
        // ScanSegment reads the classes this fills, so classification must come first.
        ClassifySymbolData();
        int p = 0;
        for (;;) {
            int mode = 0;
            // Each call scans from p over the bytes that remain, returns the run length and sets
            // mode. A return of 0 marks the end of the data.
            const int n = ScanSegment(p, SymbolLength - p, mode);
            if (n == 0) break;
            out.emplace_back(mode, n);
            p += n;
        }
        return out;
    }
};
