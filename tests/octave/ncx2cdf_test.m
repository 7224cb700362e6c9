## kelvaro_ncx2cdf.mex beside its help file: the help file's own tests, the
## identifiers its help names, and both tails of the reference table
## (scripts/make_distribution_references.py) through the host.

%!test
%! [~, ~, extension] = fileparts (which ("kelvaro_ncx2cdf"));
%! assert (extension, ".mex");
%! assert (test ("kelvaro_ncx2cdf", "quiet", stdout));

%!test
%! text = get_help_text ("kelvaro_ncx2cdf");
%! identifiers = {"nargin", "nargout", "xType", "dfType", "deltaType", ...
%!                "sizeMismatch", "option", "notBuilt"};
%! for n = 1:numel (identifiers)
%!   assert (! isempty (strfind (text, ["kelvaro:" identifiers{n}])));
%! endfor

%!test
%! table = dlmread (getenv ("KELVARO_DISTRIBUTION_REFERENCES"), " ", 1, 0);
%! [x, df, delta, lower, upper, log_lower, log_upper] = num2cell (table, 1){:};
%! tails = {lower, log_lower, {}; upper, log_upper, {"upper"}};
%! for row = 1:2
%!   [expected, log_expected, option] = tails{row, :};
%!   p = kelvaro_ncx2cdf (x, df, delta, option{:});
%!   normal = expected >= realmin;
%!   assert (p(normal), expected(normal), -1e-14);
%!   assert (abs (p(! normal) - expected(! normal)) ...
%!           <= 1e-14 * expected(! normal) + 2^-1074);
%!   log_p = kelvaro_ncx2cdf (x, df, delta, option{:}, "log");
%!   assert (abs (log_p - log_expected) ...
%!           <= 1e-14 * max (1, abs (log_expected)));
%! endfor
