// The report object behind createReport.
#pragma once

#include <string>

#include "platform/report/IDBReport.h"
#include "platform/report/PageLayout.h"
#include "platform/report/ReportLines.h"

namespace orv {

// Keeps a report as styled lines plus an orientation, and derives page counts, sizes and drawings
// from these two on request. Content arrives through the stream operators and the Write methods
// and is held in one line store, which page counting, rendering and saving read without changing
// it. The title and the options are held beside it and take no part in those results.
class PagedReport final : public IDBReport {
public:
    PagedReport() = default;

    IDBReport& operator<<(const std::string& text) override;
    IDBReport& operator<<(const char* text) override;
    IDBReport& operator<<(ENDL) override;
    IDBReport& operator<<(ReportMarker marker) override;

    void SetOptionA(int value) override { optionA_ = value; }
    void SetOptionB(int value) override { optionB_ = value; }
    void SetOptionC(int value) override { optionC_ = value; }
    // Needs an object made with new, as createReport does; the pointer is dead after this call.
    void Delete() override { delete this; }

    void SetOrientation(int orientation) override;
    int GetOrientation() const override { return orientation_; }
    void SetTitle(const std::string& title) override { title_ = title; }
    std::string GetTitle() const override { return title_; }

    int GetPageCount() const override;
    SIZE GetPageSize(SIZE& size) const override;
    bool RenderPage(int page, Canvas& canvas, const RECT& target) const override;
    bool SaveAsText(const std::string& path, int mode) const override;

    void WriteRule(char ch, int width, int lines) override;
    void SetIndent(int column) override;
    void WriteLeft(const std::string& text, int width) override;
    void WriteLeft(const char* text, int width) override;
    void WriteRight(const char* text, int width) override;
    void WriteNumber(double value, int width, int precision) override;

    // The content as saved by SaveAsText.
    std::string Text() const;
    const ReportLines& Lines() const { return lines_; }
    // Built anew on each call, so a changed orientation takes effect at once with nothing to
    // invalidate.
    PageLayout Layout() const { return LayoutFor(orientation_); }
    // Index of the first line of `page` (from 1).
    std::size_t FirstLineOfPage(int page) const;

    int OptionA() const { return optionA_; }
    int OptionB() const { return optionB_; }
    int OptionC() const { return optionC_; }

private:
    // Private, so outside code ends a report through Delete and cannot create one as a local
    // variable.
    ~PagedReport() override = default;

    ReportLines lines_;
    std::string title_;
    int orientation_ = kPortrait;
    int optionA_ = 0;
    int optionB_ = 0;
    int optionC_ = 0;
};

}  // namespace orv
