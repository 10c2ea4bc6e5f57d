// The report object behind createReport.
#pragma once

#include <string>

#include "platform/report/IDBReport.h"
#include "platform/report/PageLayout.h"
#include "platform/report/ReportLines.h"

namespace orv {

// Holds the content as lines without any page breaks, and derives the page geometry from the
// orientation when asked. The private destructor keeps outside code from deleting a report
// directly or placing one on the stack, so its life ends through Delete.
class PagedReport final : public IDBReport {
public:
    PagedReport() = default;

    IDBReport& operator<<(const std::string& text) override;
    IDBReport& operator<<(const char* text) override;
    IDBReport& operator<<(ENDL) override;
    IDBReport& operator<<(ReportMarker marker) override;

    void SetOptionA(int value) override { m_optionA = value; }
    void SetOptionB(int value) override { m_optionB = value; }
    void SetOptionC(int value) override { m_optionC = value; }
    // Valid only for an object made with new, as createReport does; the report must not be used
    // after this call.
    void Delete() override { delete this; }

    void SetOrientation(int orientation) override;
    int GetOrientation() const override { return m_orientation; }
    void SetTitle(const std::string& title) override { m_title = title; }
    std::string GetTitle() const override { return m_title; }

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
    // Refers to the live store: it shows text added later and ends with the report.
    const ReportLines& Lines() const { return m_lines; }
    PageLayout Layout() const { return LayoutFor(m_orientation); }
    // Index of the first line of `page` (from 1).
    std::size_t FirstLineOfPage(int page) const;

    int OptionA() const { return m_optionA; }
    int OptionB() const { return m_optionB; }
    int OptionC() const { return m_optionC; }

private:
    ~PagedReport() override = default;

    ReportLines m_lines;
    // Kept apart from the lines, so it appears neither on the drawn pages nor in the saved text.
    std::string m_title;
    // Holds only one of the two known codes, because SetOrientation ignores others; Layout relies
    // on that.
    int m_orientation = kPortrait;
    int m_optionA = 0;
    int m_optionB = 0;
    int m_optionC = 0;
};

}  // namespace orv
