#pragma once

namespace containers {

// How many controls a batch may show so that the batch and the repaint it causes stay within a
// frame. Showing a control among thousands of siblings costs Qt far more in the repaint than in
// the batch itself, so the count follows the measured frames: halved after a long one, doubled
// after a short one.
class ShownBatchPacing {
public:
    static constexpr int FirstCount = 16;
    static constexpr int MinCount = 4;
    static constexpr int MaxCount = 1024;
    static constexpr double FrameMs = 16;

    int count() const { return m_count; }
    // frameMs: the last batch's work plus the time until the next batch began (the repaint).
    void frameTook(double frameMs)
    {
        if (frameMs > FrameMs)
            m_count = m_count / 2 < MinCount ? MinCount : m_count / 2;
        else if (frameMs < FrameMs / 2)
            m_count = m_count * 2 > MaxCount ? MaxCount : m_count * 2;
    }

private:
    int m_count = FirstCount;
};

} // namespace containers
