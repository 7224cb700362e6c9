% KELVARO_NCX2CDF  Noncentral chi-square distribution function, accurate in
% both tails.
%
%   p = kelvaro_ncx2cdf (x, df, delta)
%   q = kelvaro_ncx2cdf (x, df, delta, "upper")
%   log_p = kelvaro_ncx2cdf (x, df, delta, "log")
%   log_q = kelvaro_ncx2cdf (x, df, delta, "upper", "log")
%
%   The probability P(X <= x) that a noncentral chi-square variable with df
%   degrees of freedom and noncentrality delta lies at or below x, or with
%   "upper" the probability P(X > x) above it, or with "log" the natural
%   logarithm of either. The inputs share one size, or are scalars that
%   stand for every element; the output has that size.
%
%   Each tail is formed by itself where it is the smaller, never as 1
%   minus the other: the upper tail keeps its digits far out where
%   1 - kelvaro_ncx2cdf (x, df, delta) is 0, and the logarithms stay
%   finite far below realmin (-902.678 at x = 2000, df = 4, delta = 5,
%   where the upper tail is 9.4e-393).
%
%   Accuracy, for 0 < df <= 1e8 (and df = 0), 0 <= delta <= 1e10 and
%   0 <= x <= 1e12: within 1e-14 relative where the probability is a
%   normal double (within 1e-14 relative plus 2^-1074 where it is
%   subnormal), and the logarithm within 1e-14*max (1, abs (log_p))
%   wherever the probability is positive, however far below realmin.
%   Every processor gives the same bits. Beyond df/2 + x/2 + delta/2 = 2^42
%   (4.4e12), where the sums would take more than a second, the result is
%   NaN.
%
%   Special values, as in the statistics package's ncx2cdf:
%     NaN in any input, df < 0 or delta < 0: NaN (also df = Inf);
%     x < 0: 0 (upper: 1); x = Inf: 1 (upper: 0);
%     delta = Inf: 0 (upper: 1) for finite x;
%     delta = 0: the central chi-square distribution;
%     df = 0: the point mass exp (-delta/2) at x = 0 is included, so that
%     kelvaro_ncx2cdf (0, 0, delta) = exp (-delta/2).
%   With "log" each is its logarithm (-Inf for 0).
%
%   Integer, single and logical inputs are taken as doubles; the result is
%   a double array.
%
%   Errors (identifier: cause)
%     kelvaro:nargin        fewer than 3 or more than 5 inputs
%     kelvaro:nargout       more than one output requested
%     kelvaro:xType         x is not a real, full numeric array
%     kelvaro:dfType        df is not a real, full numeric array
%     kelvaro:deltaType     delta is not a real, full numeric array
%     kelvaro:sizeMismatch  non-scalar inputs of different sizes
%     kelvaro:option        an option other than "upper" or "log", or one
%                           given twice
%     kelvaro:notBuilt      kelvaro_ncx2cdf.mex is missing beside this file
%
%   Example
%     p = kelvaro_ncx2cdf ([1 5 20], 3.5, 10)
%     q = kelvaro_ncx2cdf (2000, 4, 5, "upper")          % 0 in double
%     log_q = kelvaro_ncx2cdf (2000, 4, 5, "upper", "log")
%
%   See also kelvaro_ncx2pdf, kelvaro.

% Octave runs this file only when kelvaro_ncx2cdf.mex is not beside it: the
% compiled module takes precedence over the help file of the same name.
function varargout = kelvaro_ncx2cdf (varargin)
  error ("kelvaro:notBuilt", ...
         ["kelvaro_ncx2cdf: the compiled module kelvaro_ncx2cdf.mex is " ...
          "missing from %s. Reinstall the kelvaro package with pkg " ...
          "install, or build it in the kelvaro source folder with " ...
          "'cmake -S . -B build && cmake --build build --target " ...
          "kelvaro_octave' and add build/octave, where it lands, to " ...
          "Octave's path with addpath."], fileparts (mfilename ("fullpath")));
end

## References from mpmath at 40 digits (the Poisson mixture of
## regularized incomplete gamma functions).
%!assert (kelvaro_ncx2cdf (1, 3, 2), 0.087873111807345429, -1e-14)
%!assert (kelvaro_ncx2cdf ([5 20], 3.5, [10 50]), ...
%!        [0.079784037932434087 0.002396592041528649], -1e-14)
%!assert (kelvaro_ncx2cdf ([5 20], 3.5, [10 50], "upper"), ...
%!        [0.92021596206756591 0.99760340795847135], -1e-14)
%!assert (kelvaro_ncx2cdf (100, 3.5, 500), 7.7163513590743339e-36, -1e-14)
%!assert (kelvaro_ncx2cdf (0.001, 1, 1, "log"), -4.1796690087992885, -1e-14)

%!test
%! ## The upper tail far out, where 1 - F is 0, and its logarithm below
%! ## realmin; the option order does not matter.
%! assert (kelvaro_ncx2cdf (2000, 4, 5), 1);
%! assert (kelvaro_ncx2cdf (2000, 4, 5, "upper"), 0);
%! assert (kelvaro_ncx2cdf (2000, 4, 5, "upper", "log"), ...
%!         -902.67802973737466, -1e-14);
%! assert (kelvaro_ncx2cdf (2000, 4, 5, "log", "upper"), ...
%!         -902.67802973737466, -1e-14);
%! assert (kelvaro_ncx2cdf (100, 3.5, 500, "upper", "log"), ...
%!         -7.7163513590743339e-36, -1e-14);

%!test
%! ## delta = 0 is the central distribution; df = 0 has its point mass at 0.
%! assert (kelvaro_ncx2cdf (3, 4, 0), 0.44217459962892543, -1e-14);
%! assert (kelvaro_ncx2cdf (3, 4, 0), 1 - 2.5 * exp (-1.5), -1e-15);
%! assert (kelvaro_ncx2cdf (4, 0, 3), 0.70974538023411172, -1e-14);
%! assert (kelvaro_ncx2cdf (0, 0, 3), exp (-1.5), -1e-15);
%! assert (kelvaro_ncx2cdf (0, 0, 3, "upper"), -expm1 (-1.5), -1e-15);

%!test
%! ## The special values of ncx2cdf, and the tails adding to 1.
%! x = [NaN 1 1 1 -1 Inf 0 1 1];
%! df = [3 NaN -1 3 3 3 1 0 2];
%! delta = [2 2 2 -1 2 2 2 0 Inf];
%! expected = [NaN NaN NaN NaN 0 1 0 1 0];
%! assert (kelvaro_ncx2cdf (x, df, delta), expected);
%! assert (kelvaro_ncx2cdf (x, df, delta, "upper"), 1 - expected);
%! assert (kelvaro_ncx2cdf (x, df, delta, "log"), log (expected));
%! p = kelvaro_ncx2cdf (0:0.5:30, 3.5, 10);
%! q = kelvaro_ncx2cdf (0:0.5:30, 3.5, 10, "upper");
%! assert (p + q, ones (size (p)), 2 * eps);
%! assert (all (diff (p) > 0) && all (diff (q) < 0));

%!test
%! ## Shapes as in ncx2cdf: scalars stand for every element.
%! p = kelvaro_ncx2cdf (ones (2, 3, 2), 3, 2);
%! assert (size (p), [2 3 2]);
%! assert (kelvaro_ncx2cdf (1, 3, [1 2; 3 4]), ...
%!         [kelvaro_ncx2cdf(1, 3, 1) kelvaro_ncx2cdf(1, 3, 2);
%!          kelvaro_ncx2cdf(1, 3, 3) kelvaro_ncx2cdf(1, 3, 4)]);

%!error <needs 3 to 5 inputs> kelvaro_ncx2cdf (1, 2)
%!error <needs 3 to 5 inputs> kelvaro_ncx2cdf (1, 2, 3, "upper", "log", 1)
%!error <gives 1 output> [a, b] = kelvaro_ncx2cdf (1, 2, 3)
%!error <input 1 \(x\) must be a real> kelvaro_ncx2cdf ("a", 2, 3)
%!error <input 3 \(delta\) must be a real> kelvaro_ncx2cdf (1, 2, 3i)
%!error <must have the same size> kelvaro_ncx2cdf ([1 2], 2, [1 2 3])
%!error <must be the texts "upper" or "log"> kelvaro_ncx2cdf (1, 2, 3, "lower")
%!error <must be the texts "upper" or "log"> kelvaro_ncx2cdf (1, 2, 3, ["upper" char(0)])
%!error <each at most once> kelvaro_ncx2cdf (1, 2, 3, "log", "log")
%!error <must be the texts> kelvaro_ncx2cdf (1, 2, 3, 4)

%!demo
%! ## Both tails of the distribution with df = 4 and delta = 20 on a log
%! ## scale, far below realmin: the lower tail near 0 and the upper tail
%! ## far above the mean, where 1 - P and P itself are 0 in double.
%! x = logspace (-3, 4, 300);
%! log_p = kelvaro_ncx2cdf (x, 4, 20, "log");
%! log_q = kelvaro_ncx2cdf (x, 4, 20, "upper", "log");
%! semilogx (x, log_p / log (10), x, log_q / log (10));
%! line (xlim (), log10 (realmin) * [1 1], "linestyle", "--");
%! xlabel ("x"); ylabel ("log_{10} probability");
%! legend ("P(X <= x)", "P(X > x)", "realmin", "location", "southwest");
%! title ("kelvaro\\_ncx2cdf: df = 4, delta = 20");
