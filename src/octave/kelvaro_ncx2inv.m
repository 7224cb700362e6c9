% KELVARO_NCX2INV  Noncentral chi-square quantile, accurate in both tails.
%
%   x = kelvaro_ncx2inv (p, df, delta)
%   x = kelvaro_ncx2inv (q, df, delta, "upper")
%
%   The x at which the noncentral chi-square distribution with df degrees
%   of freedom and noncentrality delta reaches the probability p,
%   P(X <= x) = p, or with "upper" the x with P(X > x) = q: thresholds
%   for false-alarm probabilities such as 1e-20, which 1 - q cannot
%   express in double, are asked for directly. The inputs share one size,
%   or are scalars that stand for every element; the output has that size.
%
%   The distribution function of kelvaro_ncx2cdf is inverted by Newton's
%   method on the logarithm of its smaller tail, with the density as its
%   slope, from a normal approximation, inside a bracket that bisects
%   where a step would leave it, so that every call ends.
%
%   Accuracy, for 0 < df <= 1e8 (and df = 0), 0 <= delta <= 1e10 and
%   quantiles up to 1e12, for every p that is a positive double: x within
%   2e-14*min (p, 1 - p)/f (x) plus 4 units in the last place of the
%   true quantile, f the density (with "upper": 2e-14*q/f (x) plus 4
%   units), which is the distribution function's own accuracy carried
%   through its slope. x is monotone in p, and every processor gives the
%   same bits. Where the quantile lies beyond df/2 + x/2 + delta/2 = 2^42
%   (4.4e12), where kelvaro_ncx2cdf ends, the result is NaN.
%
%   Special values, as in the statistics package's ncx2inv:
%     NaN in any input, p outside [0, 1], df < 0 or delta < 0: NaN (also
%     df = Inf);
%     p = 0: 0 and p = 1: Inf (with "upper": q = 1: 0 and q = 0: Inf);
%     df = 0: 0 where the point mass exp (-delta/2) at 0 reaches p
%     (p <= exp (-delta/2); with "upper", q >= 1 - exp (-delta/2));
%     delta = Inf: Inf for 0 < p < 1.
%
%   Integer, single and logical inputs are taken as doubles; the result is
%   a double array.
%
%   Errors (identifier: cause)
%     kelvaro:nargin        fewer than 3 or more than 4 inputs
%     kelvaro:nargout       more than one output requested
%     kelvaro:pType         p is not a real, full numeric array
%     kelvaro:dfType        df is not a real, full numeric array
%     kelvaro:deltaType     delta is not a real, full numeric array
%     kelvaro:sizeMismatch  non-scalar inputs of different sizes
%     kelvaro:option        a fourth input other than "upper"
%     kelvaro:notBuilt      kelvaro_ncx2inv.mex is missing beside this file
%
%   Example
%     x = kelvaro_ncx2inv ([0.5 0.95], 3.5, 10)
%     threshold = kelvaro_ncx2inv (1e-20, 4, 5, "upper")   % P(X > x) = 1e-20
%
%   See also kelvaro_ncx2cdf, kelvaro_ncx2pdf, kelvaro.

% Octave runs this file only when kelvaro_ncx2inv.mex is not beside it: the
% compiled module takes precedence over the help file of the same name.
function varargout = kelvaro_ncx2inv (varargin)
  error ("kelvaro:notBuilt", ...
         ["kelvaro_ncx2inv: the compiled module kelvaro_ncx2inv.mex is " ...
          "missing from %s. Reinstall the kelvaro package with pkg " ...
          "install, or build it in the kelvaro source folder with " ...
          "'cmake -S . -B build && cmake --build build --target " ...
          "kelvaro_octave' and add build/octave, where it lands, to " ...
          "Octave's path with addpath."], fileparts (mfilename ("fullpath")));
end

## References: mpmath's root of the Poisson mixture of regularized
## incomplete gamma functions at 40 digits.
%!assert (kelvaro_ncx2inv ([0.5 0.95], 3.5, 10), ...
%!        [12.539141307507448 26.189521434209755], -1e-14)
%!assert (kelvaro_ncx2inv (0.001, 1, 1), 4.2698671113393786e-06, -1e-13)
%!assert (kelvaro_ncx2inv (0.05, 2, 3, "upper"), 12.806398856206505, -1e-14)

%!test
%! ## Far in the upper tail, where 1 - q is 1 in double and the lower form
%! ## cannot be asked.
%! assert (kelvaro_ncx2inv (1e-20, 4, 5, "upper"), 138.30806463706568, -1e-14);
%! assert (kelvaro_ncx2inv (1e-300, 4, 5, "upper"), ...
%!         1552.2792359391136, -1e-14);
%! assert (kelvaro_ncx2inv (1 - 1e-20, 4, 5), Inf);

%!test
%! ## The inverse of kelvaro_ncx2cdf in both tails, monotone in p.
%! p = [1e-100 1e-10 0.01 0.3 0.7 0.99];
%! x = kelvaro_ncx2inv (p, 3.5, 40);
%! assert (kelvaro_ncx2cdf (x, 3.5, 40), p, -1e-13);
%! assert (all (diff (x) > 0));
%! x = kelvaro_ncx2inv (p, 3.5, 40, "upper");
%! assert (kelvaro_ncx2cdf (x, 3.5, 40, "upper"), p, -1e-13);
%! assert (all (diff (x) < 0));

%!test
%! ## The special values of ncx2inv, and the point mass of df = 0.
%! p = [NaN 0.5 0.5 -0.1 1.1 0.5 0 1 0.5];
%! df = [3 NaN -1 3 3 3 3 3 3];
%! delta = [2 2 2 2 2 -1 2 2 Inf];
%! assert (kelvaro_ncx2inv (p, df, delta), [NaN NaN NaN NaN NaN NaN 0 Inf Inf]);
%! assert (kelvaro_ncx2inv ([0 1], 3, 2, "upper"), [Inf 0]);
%! assert (kelvaro_ncx2inv ([0.2 exp(-1)], 0, 2), [0 0]);
%! assert (kelvaro_ncx2inv (0.9, 0, 2, "upper"), 0);
%! assert (kelvaro_ncx2inv (0.37, 0, 2) > 0);

%!test
%! ## Shapes as in ncx2inv: scalars stand for every element.
%! x = kelvaro_ncx2inv (0.5 * ones (2, 3, 2), 3, 2);
%! assert (size (x), [2 3 2]);
%! assert (kelvaro_ncx2inv (0.5, 3, [1 2; 3 4]), ...
%!         [kelvaro_ncx2inv(0.5, 3, 1) kelvaro_ncx2inv(0.5, 3, 2);
%!          kelvaro_ncx2inv(0.5, 3, 3) kelvaro_ncx2inv(0.5, 3, 4)]);

%!error <needs 3 or 4 inputs> kelvaro_ncx2inv (0.5, 2)
%!error <needs 3 or 4 inputs> kelvaro_ncx2inv (0.5, 2, 3, "upper", 1)
%!error <gives 1 output> [a, b] = kelvaro_ncx2inv (0.5, 2, 3)
%!error <input 1 \(p\) must be a real> kelvaro_ncx2inv ("a", 2, 3)
%!error <input 2 \(df\) must be a real> kelvaro_ncx2inv (0.5, {2}, 3)
%!error <must have the same size> kelvaro_ncx2inv ([0.1 0.2], 2, [1 2 3])
%!error <must be the text "upper"> kelvaro_ncx2inv (0.5, 2, 3, "lower")
%!error <must be the text "upper"> kelvaro_ncx2inv (0.5, 2, 3, "log")
%!error <must be the text "upper"> kelvaro_ncx2inv (0.5, 2, 3, ["upper" char(0) "x"])

%!demo
%! ## Detection thresholds: the x that a noncentral chi-square variable
%! ## with df = 2 exceeds with probability q, from q = 0.5 down to 1e-300,
%! ## for three noncentralities; 1 - q is 1 in double below 1e-16, where
%! ## the lower form could not be asked.
%! q = logspace (-300, log10 (0.5), 200);
%! x = [kelvaro_ncx2inv(q, 2, 0, "upper"); kelvaro_ncx2inv(q, 2, 10, "upper");
%!      kelvaro_ncx2inv(q, 2, 100, "upper")];
%! semilogx (q, x);
%! xlabel ("q = P(X > x)"); ylabel ("x");
%! legend ("delta = 0", "delta = 10", "delta = 100", "location", "northeast");
%! title ("kelvaro\\_ncx2inv (q, 2, delta, \"upper\")");
